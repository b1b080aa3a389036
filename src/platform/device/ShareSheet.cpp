#include "platform/device/ShareSheet.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/net/RedactedAddress.h"

namespace fs = std::filesystem;

namespace Engine::ShareSheet {

namespace {

ShareSheetBackend CurrentBackend() {
    if (Runtime::HasCurrent())
        if (auto* backend = Runtime::Current().Service<ShareSheetBackend>()) return *backend;
    return {};
}

bool SdlOpenUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Debug::LogWarning("ShareSheet: cannot open " + RedactedAddress(url) + ": " + SDL_GetError());
    return false;
}

bool SdlSetClipboard(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    Debug::LogWarning(std::string("ShareSheet: cannot set the clipboard: ") + SDL_GetError());
    return false;
}

// Copies whole: into a temporary name beside the target, then renamed over it.
bool CopyInto(const fs::path& source, const fs::path& folder, fs::path* copy) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        Debug::LogWarning("ShareSheet: cannot make " + folder.string() + ": " + error.message());
        return false;
    }
    *copy = folder / source.filename();
    const fs::path temporary = copy->string() + ".part";
    fs::copy_file(source, temporary, fs::copy_options::overwrite_existing, error);
    if (!error) fs::rename(temporary, *copy, error);
    if (error) {
        Debug::LogWarning("ShareSheet: cannot copy " + source.string() + " into " +
                          folder.string() + ": " + error.message());
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    return true;
}

}  // namespace

bool Share(const ShareRequest& request) {
    const ShareSheetBackend backend = CurrentBackend();
    const auto openUrl = backend.openUrl ? backend.openUrl : SdlOpenUrl;
    const auto setClipboard = backend.setClipboard ? backend.setClipboard : SdlSetClipboard;
    if (request.filePath.empty() && request.text.empty()) {
        Debug::LogWarning("ShareSheet: nothing to share");
        return false;
    }
    bool shared = true;
    if (!request.filePath.empty()) {
        std::error_code error;
        if (!fs::is_regular_file(request.filePath, error)) {
            Debug::LogWarning("ShareSheet: no file to share at " + request.filePath);
            return false;
        }
        const std::string folder =
            backend.picturesFolder.empty() ? DefaultPicturesFolder() : backend.picturesFolder;
        fs::path copy;
        if (!CopyInto(request.filePath, folder, &copy)) return false;
        shared = openUrl(FileUrl(fs::absolute(copy).string()));
    }
    if (!request.text.empty()) shared = setClipboard(request.text) && shared;
    return shared;
}

void UseBackend(Runtime& runtime, ShareSheetBackend backend) {
    runtime.SetService(std::make_shared<ShareSheetBackend>(std::move(backend)));
}

std::string DefaultPicturesFolder() {
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures)
        return (fs::path(pictures) / "Brushling").string();
    const char* home = std::getenv("HOME");
    return (fs::path(home && *home ? home : ".") / "Pictures" / "Brushling").string();
}

std::string FileUrl(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : path) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
                           c == '/';
        if (plain) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    return url;
}

}  // namespace Engine::ShareSheet
