#pragma once
// Helpers for the share sheet's tests: a backend that records instead of opening viewers, small
// JPEG files on disk, and a folder's file names.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/device/ShareSheet.h"
#include "platform/render/Texture2D.h"

namespace ShareSheetTest {

struct RecordedShares {
    std::vector<std::string> urls;
    std::vector<std::string> clipboard;
};

// Records every share of `runtime` into *shares; copies go to `pictures`.
inline void RecordShares(Engine::Runtime& runtime, std::shared_ptr<RecordedShares> shares,
                         const std::string& pictures) {
    Engine::ShareSheetBackend backend;
    backend.openUrl = [shares](const std::string& url) {
        shares->urls.push_back(url);
        return true;
    };
    backend.setClipboard = [shares](const std::string& text) {
        shares->clipboard.push_back(text);
        return true;
    };
    backend.picturesFolder = pictures;
    Engine::ShareSheet::UseBackend(runtime, std::move(backend));
}

// A white picture of `width` × `height` as a JPEG file.
inline void WriteJpeg(const std::string& path, int width, int height) {
    Engine::Texture2D texture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            texture.SetPixel(x, y, Engine::Color::white());
    const std::vector<uint8_t> bytes = texture.EncodeToJPG(75);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// The width of the picture in an image file; 0 when it cannot be read.
inline int ImageWidth(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    Engine::Texture2D texture(1, 1);
    std::string error;
    return !bytes.empty() && texture.LoadImage(bytes, &error) ? texture.width() : 0;
}

inline std::vector<std::string> FileNames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (auto& entry : std::filesystem::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace ShareSheetTest
