#pragma once
// JPEG encoding and decoding of RGBA images through libjpeg-turbo's TurboJPEG API.
// Alpha is dropped on encoding and decodes as opaque. Nothing here throws: failures return an
// empty result or false, with the reason in *error.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/ImageBounds.h"

namespace Engine {

// `rgba` holds width * height packed RGBA8 pixels; `bottomUp` says its first row is the
// bottom one. The file always starts with the top row. Quality is clamped to 1..100.
std::vector<uint8_t> EncodeJpeg(const uint8_t* rgba, int width, int height, int quality,
                                bool bottomUp, std::string* error = nullptr);
std::vector<uint8_t> EncodeJpeg(const Image& image, int quality, std::string* error = nullptr);

// True when the bytes start like a JPEG file (SOI marker).
bool LooksLikeJpeg(const std::vector<uint8_t>& bytes);
// Any baseline or progressive JPEG decodes to RGBA8, top row first. One whose header claims a
// size beyond `bounds` is refused before anything is allocated for it; one larger than the
// bounds' fit size decodes at the smallest TurboJPEG scale (1/8, 1/4, 3/8 …) that still covers
// it. A decoder warning (data that ends early, a corrupt segment) refuses the image.
bool DecodeJpeg(const std::vector<uint8_t>& bytes, Image* out, std::string* error,
                const ImageBounds& bounds = {});

}  // namespace Engine
