#pragma once
// PNG encoding (stb_image_write) and decoding (libspng, which checks every checksum) of RGBA
// images.
// Nothing here throws: failures return false or an empty result, with the reason in *error.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/ImageBounds.h"

namespace Engine {

// The PNG bytes of a valid image; empty for an invalid one.
std::vector<uint8_t> EncodePng(const Image& image);

// Writes the file whole: into a temporary file beside it, then renamed over the target, so a
// reader never sees half a PNG and a failed write leaves nothing behind.
bool WritePng(const Image& image, const std::string& path, std::string* error);

// True when the bytes start with the PNG signature.
bool LooksLikePng(const std::vector<uint8_t>& bytes);
// Any PNG (grey, palette, 16-bit …) decodes to 8-bit RGBA, transparency chunk applied. One
// whose header claims a size beyond `bounds` is refused before anything is allocated for it; a
// checksum that does not match, or data that ends early, refuses the image.
bool DecodePng(const std::vector<uint8_t>& bytes, Image* out, std::string* error,
               const ImageBounds& bounds = {});
bool ReadPng(const std::string& path, Image* out, std::string* error);

}  // namespace Engine
