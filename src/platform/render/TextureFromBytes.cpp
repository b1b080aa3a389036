/*
 * Decodes into a 1x1 texture that takes the image's size, and hands it over only when decoding
 * succeeded.
 */
#include "platform/render/TextureFromBytes.h"

namespace Engine {

std::unique_ptr<Texture2D> TextureFromBytes(const std::vector<uint8_t>& bytes, std::string* error) {
    auto texture = std::make_unique<Texture2D>(1, 1);
    std::string why;
    if (!texture->LoadImage(bytes, &why)) {
        if (error) *error = "Not an image: " + why;
        return nullptr;
    }
    return texture;
}

}  // namespace Engine
