/*
 * Builds a sprite from a texture, a pixel rectangle and a pivot, and loads one by fetching the
 * texture at the same path and covering all of it.
 */
#include "platform/render/Sprite.h"

namespace Engine {

std::unique_ptr<Sprite> Sprite::Create(Texture2D* texture, Rect rect, Vector2 pivot) {
    auto sprite = std::make_unique<Sprite>();
    sprite->_texture = texture;
    sprite->_rect = rect;
    sprite->_pivot = pivot;
    return sprite;
}

std::unique_ptr<Sprite> AssetTraits<Sprite>::Load(const std::string& assetPath, std::string*,
                                                  bool*) {
    // A bad image is reported once, by the texture's own load.
    Texture2D* texture = Resources::Load<Texture2D>(assetPath);
    // No texture, no sprite; the error string is left untouched.
    if (!texture) return nullptr;
    return Sprite::Create(texture, Rect(0, 0, static_cast<float>(texture->width()),
                                        static_cast<float>(texture->height())));
}

}  // namespace Engine
