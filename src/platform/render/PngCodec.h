#pragma once
// PNG encoding and decoding of RGBA images (stb_image / stb_image_write).
// Nothing here throws: failures return false or an empty result, with the reason in *error.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/Image.h"

namespace Engine {

// The PNG bytes of a valid image; empty for an invalid one.
std::vector<uint8_t> EncodePng(const Image& image);

// Writes the file whole: into a temporary file beside it, then renamed over the target, so a
// reader never sees half a PNG and a failed write leaves nothing behind.
bool WritePng(const Image& image, const std::string& path, std::string* error);

// Any PNG (grey, palette, 16-bit …) decodes to 8-bit RGBA.
bool DecodePng(const std::vector<uint8_t>& bytes, Image* out, std::string* error);
bool ReadPng(const std::string& path, Image* out, std::string* error);

}  // namespace Engine
