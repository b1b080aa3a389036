#pragma once
// Light: a directional light (shining along its +Z) or a point light, with colour and intensity.
#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"

namespace Engine {

enum class LightType { Directional = 0, Point = 1 };

class Light : public Behaviour {
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1;
    float range = 10;

    template <class V>
    void Reflect(V& v) {
        v.Field("lightType", type);  // "type" names the component in files
        v.Field("color", color);
        v.Field("intensity", intensity);
        v.Field("range", range);
    }
};

}  // namespace Engine
