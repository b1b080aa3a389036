#pragma once
// RawImage: a user-interface element that shows a texture as it is (no sprite, no slicing),
// tinted by `color`. It is drawn by the canvas while it and its object are enabled; it does not
// own its texture. A texture that goes away reads as absent and the element shows nothing.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/render/Texture.h"

namespace Engine {

class RawImage : public Behaviour {
public:
    Ref<Texture> texture;
    Color color{1, 1, 1, 1};

    template <class V>
    void Reflect(V& v) {
        v.Field("color", color);
    }
};

}  // namespace Engine
