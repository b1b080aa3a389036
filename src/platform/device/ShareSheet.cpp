/*
 * Shares a file by copying it into a pictures folder and opening the copy, and a text by putting
 * it on the clipboard. Share takes both actions from the runtime's backend, with the SDL functions
 * standing in for members left empty. CopyInto does the careful part: it walks through candidate
 * names until it finds an identical copy or a free name.
 */
#include "platform/device/ShareSheet.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/net/RedactedAddress.h"
#include "platform/storage/FileWriter.h"

namespace fs = std::filesystem;

namespace Engine::ShareSheet {

namespace {

// Works without a runtime too: the empty backend returned then makes Share use its SDL functions.
// The result is a copy, so replacing the service during a share does not affect it.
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

// "name-042.jpg" -> "name-043.jpg", "name.jpg" -> "name 2.jpg": the trailing number counted up,
// keeping its zero padding.
std::string NextName(const fs::path& name) {
    std::string stem = name.stem().string();
    const std::string extension = name.extension().string();
    size_t first = stem.size();
    while (first > 0 && std::isdigit(static_cast<unsigned char>(stem[first - 1])))
        --first;
    // Without trailing digits counting starts at 2, so "a" becomes "a 2", and the next call finds
    // that 2 and makes "a 3".
    if (first == stem.size()) return stem + " 2" + extension;
    // Carries from the right as on paper: "shot-099" turns its nines to zeros and raises the digit
    // before them, giving "shot-100". If the digits are all nines the carry needs a new place, so
    // "a9" becomes "a0" and then "a10".
    size_t i = stem.size();
    for (; i > first && stem[i - 1] == '9'; --i)
        stem[i - 1] = '0';
    if (i == first)
        stem.insert(first, "1");
    else
        ++stem[i - 1];
    return stem + extension;
}

bool ReadWhole(const fs::path& path, std::string* bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Reaching the end of the file is normal here; bad() singles out a real read error.
    return !in.bad();
}

// Copies whole under the source's name, or the next free one: what is in the folder is never
// replaced, and a copy made before with the same bytes is used again.
bool CopyInto(const fs::path& source, const fs::path& folder, fs::path* copy) {
    auto fail = [&](const std::string& why) {
        Debug::LogWarning("ShareSheet: cannot copy " + source.string() + " into " +
                          folder.string() + ": " + why);
        return false;
    };
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        Debug::LogWarning("ShareSheet: cannot make " + folder.string() + ": " + error.message());
        return false;
    }
    std::string bytes, why;
    if (!ReadWhole(source, &bytes)) return fail("cannot read it");
    std::string name = source.filename().string();
    for (int attempt = 0; attempt < 1000; ++attempt, name = NextName(name)) {
        *copy = folder / name;
        // Looks at the entry itself without following links, so even a link to nothing counts as a
        // taken name.
        const fs::file_status status = fs::symlink_status(*copy, error);
        std::string existing;
        // Sizes are compared first, so a file of another length is never read. Only an identical
        // regular file is reused; anything else under the name moves the search on.
        if (fs::is_regular_file(status) && fs::file_size(*copy, error) == bytes.size() &&
            ReadWhole(*copy, &existing) && existing == bytes)
            return true;
        if (status.type() != fs::file_type::not_found) continue;
        // With replace off, a file that appears after the check above is not overwritten. If the
        // name is still free after a failed write, the cause was not a clash, and trying more
        // names would not help.
        if (WriteFileWhole(copy->string(), bytes, &why, {.replace = false})) return true;
        // Taken since it was looked at: the next name.
        if (fs::symlink_status(*copy, error).type() == fs::file_type::not_found) return fail(why);
    }
    return fail("no free name");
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
            backend.picturesFolder.empty()
                ? DefaultPicturesFolder(Runtime::Current().options().app.productName)
                : backend.picturesFolder;
        fs::path copy;
        if (!CopyInto(request.filePath, folder, &copy)) return false;
        // A file link needs an absolute path, while the pictures folder can be relative, for
        // instance when HOME is unset and "." takes its place.
        shared = openUrl(FileUrl(fs::absolute(copy).string()));
    }
    // The clipboard call stands left of && so that the text is still set when the viewer refused
    // the file; the result is true if both parts worked. A failed copy has already returned before
    // this point.
    if (!request.text.empty()) shared = setClipboard(request.text) && shared;
    return shared;
}

void UseBackend(Runtime& runtime, ShareSheetBackend backend) {
    runtime.SetService(std::make_shared<ShareSheetBackend>(std::move(backend)));
}

std::string DefaultPicturesFolder(const std::string& productName) {
    // A variable that is set but empty counts as unset, here and for HOME below.
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures)
        return (fs::path(pictures) / productName).string();
    const char* home = std::getenv("HOME");
    return (fs::path(home && *home ? home : ".") / "Pictures" / productName).string();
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
