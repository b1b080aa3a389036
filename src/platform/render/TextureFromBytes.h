#pragma once
// TextureFromBytes: encoded image bytes (a web request's answer, a file read whole) decoded into
// a new texture. The network module hands back bytes only; turning them into pixels is ours.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Texture2D.h"

namespace Engine {

// A texture of the PNG or JPEG in `bytes`; null, with "Not an image: <reason>" in *error, for
// anything else.
std::unique_ptr<Texture2D> TextureFromBytes(const std::vector<uint8_t>& bytes, std::string* error);

}  // namespace Engine
