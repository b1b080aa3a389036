#pragma once
// Sprite: a rectangle of a texture with a pivot, as UI images draw it. Loaded from a .png/.jpg
// through Resources::Load<Sprite>("Icons/Fairy") as a sprite of the whole texture, pivot at
// its centre; the texture itself is the one Resources::Load<Texture2D> gives for that path.
#include <memory>

#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/render/Texture2D.h"

namespace Engine {

class Sprite : public Object {
public:
    // `rect` in pixels from the texture's bottom left; `pivot` as a fraction of the rect.
    static std::unique_ptr<Sprite> Create(Texture2D* texture, Rect rect,
                                          Vector2 pivot = Vector2(0.5f, 0.5f));

    Texture2D* texture() const { return _texture.get(); }
    const Rect& rect() const { return _rect; }
    const Vector2& pivot() const { return _pivot; }

private:
    Ref<Texture2D> _texture;
    Rect _rect;
    Vector2 _pivot{0.5f, 0.5f};
};

template <>
struct AssetTraits<Sprite> {
    static std::vector<std::string> Extensions() { return AssetTraits<Texture2D>::Extensions(); }
    static std::unique_ptr<Sprite> Load(const std::string& assetPath, std::string* error,
                                        bool* wrongType);
};

}  // namespace Engine
