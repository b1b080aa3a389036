#include "painting/PartShader.h"

#include "platform/render/BuiltinShaders.h"

namespace PartShader {

namespace {

const char* kPartFragment = R"(
uniform vec4 _Color;
uniform vec4 _Color1;
uniform vec4 _Color2;
uniform vec4 _Color3;
uniform vec4 _Color4;
uniform float _LayerColor;  // the part's last layer; read by the viewer, not drawn
uniform float _Saturate;
uniform vec4 _BlinkColor;
uniform vec4 _RippleOrigin;       // centre, open value 0..1 in w
uniform vec4 _RippleRadiusWidth;  // radius, width
uniform sampler2D _LayerMask;
// How much of this pixel each of layers 1 to 4 covers. The mask holds distances from the
// regions' edges, so an edge drawn from its bilinear samples blurs over one pixel whatever the
// zoom; without a mask the vertex's layer id covers all of it.
vec4 LayerCover() {
#if defined(_LAYER_MASK)
    vec4 d = texture(_LayerMask, vUv);
    vec4 halfPixel = max(fwidth(d) * 0.5, vec4(1e-4));
    return smoothstep(vec4(0.5) - halfPixel, vec4(0.5) + halfPixel, d);
#else
    return vec4(equal(ivec4(vLayer), ivec4(1, 2, 3, 4)));
#endif
}
void main() {
    vec4 cover = LayerCover();
    float others = cover.x + cover.y + cover.z + cover.w;
    float base = clamp(1.0 - others, 0.0, 1.0);
    float total = max(base + others, 1e-4);
    vec4 albedo = (_Color * base + _Color1 * cover.x + _Color2 * cover.y + _Color3 * cover.z +
                   _Color4 * cover.w) / total * vColor;
    // Only the selected part carries a layer keyword.
#if defined(_LAYERSELECT_NONE)
    const int selected = 0;
#elif defined(_LAYERSELECT_LAYER1)
    const int selected = 1;
#elif defined(_LAYERSELECT_LAYER2)
    const int selected = 2;
#elif defined(_LAYERSELECT_LAYER3)
    const int selected = 3;
#elif defined(_LAYERSELECT_LAYER4)
    const int selected = 4;
#else
    const int selected = -1;
#endif
    float share = selected == 0   ? base
                  : selected == 1 ? cover.x
                  : selected == 2 ? cover.y
                  : selected == 3 ? cover.z
                  : selected == 4 ? cover.w
                                  : 0.0;
    if (share > 0.0) {
        float pulse = 0.5 - 0.5 * cos(_Time.y * 4.0);
        albedo.rgb = mix(albedo.rgb, _BlinkColor.rgb, pulse * _BlinkColor.a * 0.5 * share / total);
    }
    float grey = dot(albedo.rgb, vec3(0.299, 0.587, 0.114));
    albedo.rgb = clamp(mix(vec3(grey), albedo.rgb, 1.0 + _Saturate), 0.0, 1.0);
    vec3 lit = Shade(albedo.rgb, FacingNormal());
    float open = _RippleOrigin.w;
    if (selected >= 0 && open > 0.0 && open < 1.0) {
        float radius = _RippleRadiusWidth.x * open;
        float width = max(_RippleRadiusWidth.y, 1e-4);
        float ring = 1.0 - smoothstep(0.0, width, abs(length(vWorldPosition - _RippleOrigin.xyz) - radius));
        lit += vec3(ring * (1.0 - open) * 0.6);
    }
    // Layer colours carry an alpha (the unpainted grey's is 0.75), but a part is never see-through.
    fragColor = vec4(lit, 1.0);
}
)";

// The hull is pushed out along the normals; only its far side is kept, so the object itself
// covers all of it but a rim at the silhouette.
const char* kOutlineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat4 uNormalMatrix;
uniform vec4 _Time;
uniform float _Outline;
uniform float _outlineNoiseSpeed;
uniform float _outlineNoiseTiling;
uniform float _outlineNoisePower;
out vec3 vWorldPosition;
out vec3 vNormal;
void main() {
    mat4 skin = SkinMatrix();
    vec4 world = uModel * (skin * vec4(aPosition, 1.0));
    vec3 n = normalize(mat3(uNormalMatrix) * (mat3(skin) * aNormal));
    vec3 p = world.xyz * _outlineNoiseTiling + vec3(_Time.y * _outlineNoiseSpeed);
    float noise = sin(p.x * 1.7 + sin(p.y * 2.3)) * sin(p.y * 1.3 + sin(p.z * 1.9)) * sin(p.z * 1.1 + p.x);
    world.xyz += n * _Outline * max(0.0, 1.0 + _outlineNoisePower * noise);
    vWorldPosition = world.xyz;
    vNormal = n;
    gl_Position = uViewProjection * world;
}
)";

const char* kOutlineFragment = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
uniform vec3 uCameraPosition;
uniform vec4 _OutlineColor;
uniform float _outlineFresnelPower;
out vec4 fragColor;
void main() {
    vec3 toEye = normalize(uCameraPosition - vWorldPosition);
    float facing = dot(normalize(vNormal), toEye);
    if (facing > 0.0) discard;
    float fresnel = _outlineFresnelPower > 0.0 ? pow(1.0 - abs(facing), _outlineFresnelPower) : 1.0;
    fragColor = vec4(_OutlineColor.rgb, _OutlineColor.a * fresnel);
}
)";

}  // namespace

Engine::Shader::Source Source() {
    using Engine::Color;
    using Engine::ShaderValue;
    namespace Builtin = Engine::BuiltinShaders;
    Engine::Shader::Source s;
    s.vertex = Builtin::StandardVertex();
    s.fragment = Builtin::LitFragment(kPartFragment);
    s.passes.push_back({kOutlineKeyword, Builtin::Versioned(Builtin::Skinning() + kOutlineVertex),
                        Builtin::Versioned(kOutlineFragment)});
    const ShaderValue grey = ShaderValue::Of(Color(0.75f, 0.75f, 0.75f, 1));
    for (const char* layer : {"_Color", "_Color1", "_Color2", "_Color3", "_Color4"})
        s.defaults[layer] = grey;
    s.defaults["_LayerColor"] = ShaderValue::Of(0.0f);
    s.defaults["_BlinkColor"] = ShaderValue::Of(Color::white());
    s.defaults["_Outline"] = ShaderValue::Of(0.02f);
    s.defaults["_OutlineColor"] = ShaderValue::Of(Color(0.2f, 0.16f, 0.24f, 1));
    s.defaults["_outlineNoiseTiling"] = ShaderValue::Of(1.0f);
    return s;
}

}  // namespace PartShader
