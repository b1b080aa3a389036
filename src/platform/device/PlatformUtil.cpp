#include "platform/device/PlatformUtil.h"

#include <SDL.h>

#include <cstring>
#include <memory>
#include <utility>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/net/RedactedAddress.h"

namespace Engine {

namespace {

// The callback the next alert's closing consumes; per run, as every other piece of state.
struct PendingAlert {
    std::function<void()> onMessagePopupComplete;
};

PlatformBackend CurrentBackend() {
    if (Runtime::HasCurrent())
        if (auto* backend = Runtime::Current().Service<PlatformBackend>()) return *backend;
    return {};
}

// A message box needs a window system; an offscreen or dummy run has none to put it over and
// must not wait for a click that cannot come.
bool CanShowMessageBox() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

void SdlShowAlert(const std::string& title, const std::string& message) {
    if (!CanShowMessageBox()) {
        Debug::Log("PlatformUtil: alert \"" + title + "\": " + message);
    } else if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(),
                                        nullptr) != 0) {
        Debug::LogWarning("PlatformUtil: cannot show the alert \"" + title +
                          "\": " + SDL_GetError());
    }
    // SDL's box returns once it is closed (its one button is "OK"); one that could not be shown
    // counts as closed, so whoever waits on it goes on.
    PlatformUtil::OnMessageComplete();
}

bool SdlOpenUrl(const std::string& url, std::string* why) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    *why = SDL_GetError();
    return false;
}

// Every byte but the unreserved ones as %XX; a line break, whatever its form, as CR LF, which is
// how a mail link writes one.
std::string PercentEncoded(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += "%0D%0A";
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

namespace Device {

bool OpenURL(const std::string& url) {
    const PlatformBackend backend = CurrentBackend();
    std::string why;
    const bool opened = backend.openUrl ? backend.openUrl(url) : SdlOpenUrl(url, &why);
    if (!opened)
        Debug::LogWarning("Device: cannot open " + RedactedAddress(url) +
                          (why.empty() ? "" : ": " + why));
    return opened;
}

}  // namespace Device

void PlatformUtil::ShowAlert(const std::string& title, const std::string& msg) {
    const PlatformBackend backend = CurrentBackend();
    if (backend.showAlert)
        backend.showAlert(title, msg);
    else
        SdlShowAlert(title, msg);
}

void PlatformUtil::OnMessageComplete() {
    if (!Runtime::HasCurrent()) return;
    // Taken out first: the callback may set the one for the next alert.
    std::function<void()> callback =
        std::exchange(Runtime::Current().Statics<PendingAlert>().onMessagePopupComplete, nullptr);
    if (callback) callback();
}

void PlatformUtil::SetOnMessagePopupComplete(std::function<void()> callback) {
    Runtime::Current().Statics<PendingAlert>().onMessagePopupComplete = std::move(callback);
}

void PlatformUtil::ETShowMailComposer(const std::string& adress, const std::string& subject,
                                      const std::string& body) {
    Device::OpenURL("mailto:" + adress + "?subject=" + PercentEncoded(subject) +
                    "&body=" + PercentEncoded(body));
}

void PlatformUtil::OpenAppStore() {
    Device::OpenURL("market://details?id=" + Application::identifier());
}

void PlatformUtil::UseBackend(Runtime& runtime, PlatformBackend backend) {
    runtime.SetService(std::make_shared<PlatformBackend>(std::move(backend)));
}

}  // namespace Engine
