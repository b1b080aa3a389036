#pragma once
// RawImage: a user-interface element that shows a texture as it is (no sprite, no slicing),
// tinted by `color`. It is drawn by the canvas while it and its object are enabled; it does not
// own its texture. A texture that goes away reads as absent and the element shows nothing.
#include "platform/core/Ref.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace Engine {

class RawImage : public Graphic {
public:
    Ref<Texture> texture;

    template <class V>
    void Reflect(V& v) {
        Graphic::Reflect(v);
    }
};

}  // namespace Engine
