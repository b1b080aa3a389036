#pragma once
// Shader: a named GLSL program whose variants are compiled lazily, one per sorted keyword set
// (each keyword becomes a `#define` line), and cached. Property names map to stable integer ids
// for the run; global values apply to every shader that declares them unless a material sets its
// own. A variant that fails to build is logged with the shader's name and the driver's message
// and draws with the magenta error shader instead.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Vector4.h"

namespace Engine {

class ShaderProgram;

// A property value as GLSL sees it: a float, or a vec4 (colours and vectors).
struct ShaderValue {
    enum Kind { Float, Vector } kind = Vector;
    Vector4 value;
    static ShaderValue Of(float f) { return {Float, Vector4(f, 0, 0, 0)}; }
    static ShaderValue Of(const Vector4& v) { return {Vector, v}; }
    static ShaderValue Of(const Color& c) { return {Vector, Vector4(c.r, c.g, c.b, c.a)}; }
};

class Shader : public Object {
public:
    // A further drawing pass after the main one (an outline hull, say). A material asks for it
    // by enabling its keyword; one without a keyword is drawn always.
    struct Pass {
        std::string keyword;
        std::string vertex, fragment;
    };
    struct Source {
        std::string vertex, fragment;
        std::vector<Pass> passes;  // drawn in order after the main one
        // Values a material does not set and no global overrides.
        std::map<std::string, ShaderValue> defaults;
        bool additive = false;  // blends by adding light, as sparkles do
        // Drawn after the opaque renderers, farthest first, testing depth without writing it
        // (text, glass), so what lies behind shows through its clear parts.
        bool transparent = false;
        // Full-screen passes for Graphics::Blit (fragment sources; see Graphics.h for their
        // inputs).
        std::vector<std::string> blitPasses;
    };

    Shader(std::string name, Source source);
    ~Shader() override;

    static int PropertyToID(const std::string& name);
    static const std::string& IDToName(int id);

    // A shader of the current runtime: one made by Create, else a registered or built-in one
    // ("Lit", "Unlit", "UI", "Particle", "Blur", "Error"), made on first use; null, with an error
    // logged, for an unknown name.
    static Shader* Find(const std::string& name);
    // Makes a shader of the current runtime from source, replacing one of the same name.
    static Shader* Create(const std::string& name, Source source);
    // Changes whenever Create registers a shader, so that kept programs are looked up again.
    static unsigned libraryVersion();
    // Adds a shader that Find makes in every runtime, as it does the built-ins: how a module
    // brings shaders of its own. Replaces an earlier registration of the same name; call it while
    // registering the module, before the first frame.
    static void Register(const std::string& name, Source source);

    static void SetGlobalColor(int id, const Color& value);
    static void SetGlobalFloat(int id, float value);
    static void SetGlobalVector(int id, const Vector4& value);
    static void SetGlobalColor(const std::string& name, const Color& value);
    static void SetGlobalFloat(const std::string& name, float value);
    static void SetGlobalVector(const std::string& name, const Vector4& value);
    static Vector4 GetGlobalVector(int id);
    static const std::map<int, ShaderValue>& globals();

    const Source& source() const { return source_; }
    // The drawing passes: the main one and Source::passes.
    int passCount() const { return 1 + int(source_.passes.size()); }
    // Whether a material with these sorted keywords has pass `pass` drawn (the main pass always).
    bool DrawsPass(int pass, const std::vector<std::string>& keywords) const;

    // The program for a sorted keyword set (pass 0 main, 1.. Source::passes); the error program
    // when the variant does not build, null past the last pass. `skinned` builds the vertex
    // stage with ENGINE_SKINNING defined (BuiltinShaders::Skinning). GL context required.
    ShaderProgram* Variant(const std::vector<std::string>& keywords, int pass = 0,
                           bool skinned = false);
    // The program of full-screen pass `pass` for a sorted keyword set; null (logged) when the
    // shader has no such pass or it does not build. GL context required.
    ShaderProgram* BlitPass(int pass, const std::vector<std::string>& keywords = {});
    // How many variants have been built (or tried) so far.
    int variantCount() const { return int(variants_.size()); }

private:
    std::string name_;
    Source source_;
    struct VariantKey {
        std::vector<std::string> keywords;
        int pass = 0;  // negative: full-screen pass -1 - pass
        bool skinned = false;
        auto operator<=>(const VariantKey&) const = default;
    };
    std::map<VariantKey, std::unique_ptr<ShaderProgram>> variants_;
};

class Material;

// Sets a program's property uniforms: the shader's defaults, then the globals, then the
// material's own values and textures, each overriding the last. Returns the texture units used.
int ApplyShaderValues(ShaderProgram& program, const Shader& shader, const Material* material);

}  // namespace Engine
