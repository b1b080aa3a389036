#include "platform/render/BuiltinShaders.h"

namespace Engine::BuiltinShaders {

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat4 uNormalMatrix;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = normalize(mat3(uNormalMatrix) * aNormal);
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

const char* kLitFragment = R"(#version 330 core
in vec3 vWorldPosition;
in vec3 vNormal;
in vec4 vColor;
uniform vec4 _Color;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;   // towards the light
uniform vec3 uLightColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec4 _RimColor;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(uCameraPosition - vWorldPosition);
    if (dot(n, toEye) < 0.0) n = -n;  // two-sided
    vec4 albedo = _Color * vColor;
    // Wrapped diffuse with a soft two-tone step keeps shadows light and friendly.
    float wrap = clamp((dot(n, uLightDirection) + 0.35) / 1.35, 0.0, 1.0);
    float toon = mix(wrap, smoothstep(0.25, 0.55, wrap), 0.5);
    vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
    vec3 lit = albedo.rgb * (ambient * 0.7 + uLightColor * toon * 0.65);
    float rim = pow(1.0 - clamp(dot(n, toEye), 0.0, 1.0), 3.0);
    lit += _RimColor.rgb * _RimColor.a * rim;
    fragColor = vec4(lit, albedo.a);
}
)";

const char* kUnlitFragment = R"(#version 330 core
in vec3 vWorldPosition;
in vec3 vNormal;
in vec4 vColor;
uniform vec4 _Color;
out vec4 fragColor;
void main() { fragColor = _Color * vColor; }
)";

}  // namespace

bool Find(const std::string& name, Source* out) {
    if (name == "Lit") return *out = {kVertex, kLitFragment}, true;
    if (name == "Unlit") return *out = {kVertex, kUnlitFragment}, true;
    return false;
}

}  // namespace Engine::BuiltinShaders
