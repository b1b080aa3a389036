#pragma once
// ShareSheet: hands a text, a file or both to the system for sharing.
//
//     Engine::ShareSheet::Share({"", "/data/Screenshots/Screenshot ….jpg", true, "Pick an app"});
//
// On a desktop a shared file is copied into the user's pictures folder (one named after the app's
// product name under $XDG_PICTURES_DIR, else ~/Pictures) and opened with the system's viewer
// through a file:// link; a shared text goes to the clipboard. The copy never replaces a file
// there: a taken name has its trailing number counted up ("…-042.jpg" → "…-043.jpg", "a.jpg" →
// "a 2.jpg"), and a copy of the same bytes made before is opened again instead. The chooser flag
// and its title are what a phone's native sheet takes; a desktop has no chooser. What the desktop
// does with the pieces is a per-runtime backend, so that tests record instead of opening viewers.
#include <functional>
#include <string>

namespace Engine {

class Runtime;

struct ShareRequest {
    std::string text;
    std::string filePath;  // empty: the text alone
    bool showChooser = true;
    std::string title;
};

struct ShareSheetBackend {
    // Empty members fall back to SDL_OpenURL and SDL_SetClipboardText; each returns success.
    std::function<bool(const std::string& url)> openUrl;
    std::function<bool(const std::string& text)> setClipboard;
    // Empty: DefaultPicturesFolder().
    std::string picturesFolder;
};

namespace ShareSheet {

// False, with the reason logged as a warning, when nothing could be shared (no such file, a
// folder that cannot be made, a viewer or clipboard that refused, nothing to share).
bool Share(const ShareRequest& request);

// Replaces the current behaviour for `runtime` (tests).
void UseBackend(Runtime& runtime, ShareSheetBackend backend);

// $XDG_PICTURES_DIR/<productName>, else $HOME/Pictures/<productName>; a share uses the product
// name of the runtime's AppIdentity.
std::string DefaultPicturesFolder(const std::string& productName);

// "file://" and the absolute path with every byte outside the unreserved set and "/" escaped.
std::string FileUrl(const std::string& path);

}  // namespace ShareSheet

}  // namespace Engine
