#pragma once
// Helpers for the photo store's tests: photo files made on disk, a stepping clock, and the share
// sheet's recording backend.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../platform/device/ShareSheetTestSupport.h"
#include "photos/PhotoFiles.h"
#include "photos/PhotoTime.h"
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

// The sorted names in a folder, and the share sheet's recording backend.
using ShareSheetTest::FileNames;
using ShareSheetTest::RecordedShares;
using ShareSheetTest::RecordShares;

}  // namespace PhotoTest
