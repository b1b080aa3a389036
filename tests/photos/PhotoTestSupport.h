#pragma once
// Helpers for the photo store's tests: photo files made on disk, a stepping clock, and a share
// backend that records instead of opening viewers.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "photos/PhotoFiles.h"
#include "photos/PhotoTime.h"
#include "platform/device/ShareSheet.h"
#include "platform/render/Texture2D.h"

namespace PhotoTest {

// 17-12-2024 15:08:05.042, one millisecond later on each call.
inline Project::App::PhotoClock SteppingClock() {
    auto next = std::make_shared<int>(42);
    return [next] { return Project::App::PhotoTime{2024, 12, 17, 15, 8, 5, (*next)++}; };
}

inline void WriteJpeg(const std::string& path, int width, int height,
                      Engine::Color color = Engine::Color::white()) {
    Engine::Texture2D texture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            texture.SetPixel(x, y, color);
    std::string error;
    if (!Project::App::WriteFileWhole(path, texture.EncodeToJPG(75), &error))
        throw std::runtime_error(error);
}

// Decodes a JPEG file; a 0×0 texture when it cannot be read.
struct Decoded {
    int width = 0, height = 0;
    Engine::Color center;
};
inline Decoded ReadJpeg(const std::string& path) {
    std::vector<uint8_t> bytes;
    std::string error;
    Engine::Texture2D texture(1, 1);
    if (!Project::App::ReadFileWhole(path, &bytes, &error) || !texture.LoadImage(bytes, &error))
        return {};
    return {texture.width(), texture.height(),
            texture.GetPixel(texture.width() / 2, texture.height() / 2)};
}

inline std::vector<std::string> FileNames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (auto& entry : std::filesystem::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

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

}  // namespace PhotoTest
