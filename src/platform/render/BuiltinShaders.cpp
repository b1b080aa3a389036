/*
 * Assembles GLSL stages by joining string pieces: the version line, shared skinning or lighting
 * code, then a stage's own declarations and main(). Find picks the pieces by shader name and adds
 * default values, while the other public functions hand the same pieces out for shaders defined
 * elsewhere. The order of the pieces matters, because GLSL wants the version line first and each
 * function declared before it is used. The shaders from Find share one vertex stage, so the inputs
 * of their mesh fragment stages must match its outputs by name and type.
 */
#include "platform/render/BuiltinShaders.h"

namespace Engine::BuiltinShaders {

namespace {

// GLSL allows nothing but comments and white space before #version, so the pieces below leave it
// out and it is added once, when a stage is joined.
const char* kVersion = "#version 330 core\n";

// With ENGINE_SKINNING defined (the render system asks for that variant for skinned meshes),
// SkinMatrix() blends the vertex's four bones from uBones, which take the bind pose into the
// renderer's space; a vertex whose live bones weigh nothing stays where it is, as on the CPU (a
// missing bone's matrix is all zeros, so the blend's last element is the live weight). Without
// it, SkinMatrix() is the identity and the compiler folds it away.
const char* kSkinning = R"(
#ifdef ENGINE_SKINNING
layout(location = 5) in vec4 aBoneIndices;
layout(location = 6) in vec4 aBoneWeights;
uniform mat4 uBones[ENGINE_MAX_BONES];
mat4 SkinMatrix() {
    mat4 m = uBones[int(aBoneIndices.x)] * aBoneWeights.x
           + uBones[int(aBoneIndices.y)] * aBoneWeights.y
           + uBones[int(aBoneIndices.z)] * aBoneWeights.z
           + uBones[int(aBoneIndices.w)] * aBoneWeights.w;
    return m[3][3] > 0.0 ? m : mat4(1.0);
}
#else
mat4 SkinMatrix() { return mat4(1.0); }
#endif
)";

// Skinning is applied before uModel, to position and normal alike. The layer arrives as a float,
// so 0.5 is added before truncation: 2.999 gives 3 rather than 2. It is passed on flat because
// GLSL does not interpolate integers.
const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in float aLayer;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat4 uNormalMatrix;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
flat out int vLayer;
void main() {
    mat4 skin = SkinMatrix();
    vec4 world = uModel * (skin * vec4(aPosition, 1.0));
    vWorldPosition = world.xyz;
    vNormal = normalize(mat3(uNormalMatrix) * (mat3(skin) * aNormal));
    vUv = aUv;
    vColor = aColor;
    vLayer = int(aLayer + 0.5);
    gl_Position = uViewProjection * world;
}
)";

// Wrapped diffuse with a soft two-tone step keeps shadows light and friendly.
const char* kLighting = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
flat in int vLayer;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;  // towards the light
uniform vec3 uLightColor;
uniform vec4 uPointLightPosition[2];  // xyz, range in w (0: off)
uniform vec3 uPointLightColor[2];
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec4 _Time;
uniform vec4 _RimColor;
out vec4 fragColor;
float Toon(float ndl) {
    float wrap = clamp((ndl + 0.35) / 1.35, 0.0, 1.0);
    return mix(wrap, smoothstep(0.25, 0.55, wrap), 0.5);
}
vec3 FacingNormal() {
    vec3 n = normalize(vNormal);
    return dot(n, uCameraPosition - vWorldPosition) < 0.0 ? -n : n;  // two-sided
}
vec3 Shade(vec3 albedo, vec3 n) {
    vec3 toEye = normalize(uCameraPosition - vWorldPosition);
    vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
    vec3 light = ambient * 0.7 + uLightColor * Toon(dot(n, uLightDirection)) * 0.65;
    for (int i = 0; i < 2; ++i) {
        if (uPointLightPosition[i].w <= 0.0) continue;
        vec3 d = uPointLightPosition[i].xyz - vWorldPosition;
        float fall = clamp(1.0 - length(d) / uPointLightPosition[i].w, 0.0, 1.0);
        light += uPointLightColor[i] * Toon(dot(n, normalize(d))) * fall * fall * 0.65;
    }
    float rim = pow(1.0 - clamp(dot(n, toEye), 0.0, 1.0), 3.0);
    return albedo * light + _RimColor.rgb * _RimColor.a * rim;
}
)";

// Relies on kLighting in front of it for vColor, fragColor, Shade() and FacingNormal(). Alpha
// skips the lighting and stays the product of tint and vertex alpha.
const char* kLitFragment = R"(
uniform vec4 _Color;
void main() {
    vec4 albedo = _Color * vColor;
    fragColor = vec4(Shade(albedo.rgb, FacingNormal()), albedo.a);
}
)";

// Joined without kLighting, so it declares its own inputs and output. With uHasTexture at 0 the
// texel is white, which leaves tint times vertex colour unchanged.
const char* kUnlitFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform int uHasTexture;
out vec4 fragColor;
void main() {
    vec4 texel = uHasTexture != 0 ? texture(_MainTex, vUv) : vec4(1.0);
    fragColor = _Color * vColor * texel;
}
)";

// Maps vUv from 0..1 to -1..1, so d is 0 at the centre and the glow ends at d = 1, leaving the
// quad's corners empty. At d = 0.5 smoothstep gives 0.5, and squaring makes the glow 0.25. The
// colour is written already multiplied by alpha and glow, so it fades to black, which adds nothing
// in additive drawing.
const char* kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform vec4 _Color;
out vec4 fragColor;
void main() {
    float d = length(vUv * 2.0 - 1.0);
    float glow = 1.0 - smoothstep(0.0, 1.0, d);
    glow *= glow;
    vec4 c = _Color * vColor;
    fragColor = vec4(c.rgb * c.a * glow, c.a * glow);
}
)";

const char* kErrorFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0, 0.0, 1.0, 1.0); }
)";

// A separable Gaussian of nine taps whose spacing grows with "_Radius" (in texels); pass 1 runs
// across, pass 2 down. Pass 0 copies.
const char* kBlurCommon = R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _Radius;
vec4 Blur(vec2 step) {
    const float w[5] = float[](0.2270270, 0.1945946, 0.1216216, 0.0540540, 0.0162162);
    vec4 sum = texture(_MainTex, vUv) * w[0];
    for (int i = 1; i < 5; ++i) {
        vec2 offset = step * float(i) * max(_Radius, 0.0);
        sum += (texture(_MainTex, vUv + offset) + texture(_MainTex, vUv - offset)) * w[i];
    }
    return sum;
}
)";
// These three mains need kBlurCommon in front of them. Its centre weight plus twice the other four
// comes to about 1 (0.227 + 2 * 0.3865), so blurring keeps the brightness. At "_Radius" 1 the
// farthest taps lie four texels away.
const char* kBlurCopy = "void main() { fragColor = texture(_MainTex, vUv); }\n";
const char* kBlurAcross = "void main() { fragColor = Blur(vec2(_MainTex_TexelSize.x, 0.0)); }\n";
const char* kBlurDown = "void main() { fragColor = Blur(vec2(0.0, _MainTex_TexelSize.y)); }\n";

// The version line is made a std::string first because two plain C strings cannot be added.
std::string Join(const char* a, const char* b = "", const char* c = "") {
    return std::string(kVersion) + a + b + c;
}

}  // namespace

// The define must precede kSkinning, whose uBones array takes its size from it. Writing it from
// kMaxBones keeps the shader's limit equal to the C++ one.
std::string Skinning() {
    return "#define ENGINE_MAX_BONES " + std::to_string(kMaxBones) + "\n" + kSkinning;
}

std::string StandardVertex() {
    return kVersion + Skinning() + kVertex;
}

// `body` follows the lighting so that it can call Shade(); it must not declare the inputs,
// uniforms or fragColor again.
std::string LitFragment(const std::string& body) {
    return Join(kLighting) + body;
}

std::string Versioned(const std::string& source) {
    return kVersion + source;
}

// Names match exactly, case included. The result is built in a local and moved out only on a
// match, so an unknown name leaves *out untouched.
bool Find(const std::string& name, Shader::Source* out) {
    const ShaderValue white = ShaderValue::Of(Color::white());
    Shader::Source s;
    s.vertex = StandardVertex();
    s.defaults["_Color"] = white;
    if (name == "Lit") {
        s.fragment = Join(kLighting, kLitFragment);
        s.defaults["_RimColor"] = ShaderValue::Of(Color(1, 1, 1, 0.2f));
    } else if (name == "Unlit" || name == "UI") {
        s.fragment = Join(kUnlitFragment);
    } else if (name == "Particle") {
        s.fragment = Join(kParticleFragment);
        s.additive = true;
    } else if (name == "Blur") {
        s.fragment = Join(kErrorFragment);  // not drawn on meshes
        // A pass's number is its index in this list, so the order must stay. These are fragment
        // stages only; their vUv comes from the vertex stage used for blits.
        for (const char* pass : {kBlurCopy, kBlurAcross, kBlurDown})
            s.blitPasses.push_back(Join(kBlurCommon, pass));
        s.defaults["_Radius"] = ShaderValue::Of(1.0f);
    } else if (name == "Error") {
        s.fragment = Join(kErrorFragment);
    } else {
        return false;
    }
    *out = std::move(s);
    return true;
}

}  // namespace Engine::BuiltinShaders
