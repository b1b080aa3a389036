#pragma once
// PlatformUtil: three thin wrappers around the device — a native alert with one "OK" button, a
// mail link that opens the mail program with address, subject and body filled in, and the link
// to the app's page in the store.
//
//     PlatformUtil::SetOnMessagePopupComplete([this] { Retry(); });
//     PlatformUtil::ShowAlert("Error", "You are in off-line mode. …");
//
// The pending callback is consumed by the alert's closing: it runs once and is cleared, so a
// second alert shown without a new callback calls nothing. What the desktop does (an SDL message
// box, SDL_OpenURL) is a per-runtime backend, so that tests record instead of opening windows.
#include <functional>
#include <string>

namespace Engine {

class Runtime;

struct PlatformBackend {
    // Shows the alert; the backend calls PlatformUtil::OnMessageComplete() once it is closed.
    // Empty: an SDL message box.
    std::function<void(const std::string& title, const std::string& message)> showAlert;
    // Hands a link to the system; false when nothing could open it. Empty: SDL_OpenURL.
    std::function<bool(const std::string& url)> openUrl;
};

namespace Device {
// Opens `url` with the system's handler; a link nothing can open is logged, never thrown.
bool OpenURL(const std::string& url);
}  // namespace Device

class PlatformUtil {
public:
    static void ShowAlert(const std::string& title, const std::string& msg);
    // The alert's closing: runs the pending callback, if any, then clears it.
    static void OnMessageComplete();
    static void SetOnMessagePopupComplete(std::function<void()> callback);

    // Opens "mailto:" + adress + "?subject=" + subject + "&body=" + body, the subject and body
    // percent-encoded so that spaces, line breaks, "&" and "?" arrive whole.
    static void ETShowMailComposer(const std::string& adress, const std::string& subject,
                                   const std::string& body);
    // "market://details?id=" and the app's package identifier.
    static void OpenAppStore();

    // Replaces the current behaviour for `runtime` (tests).
    static void UseBackend(Runtime& runtime, PlatformBackend backend);
};

}  // namespace Engine
