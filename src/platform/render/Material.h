#pragma once
// Material: a shader by name, property values by integer id (Shader::PropertyToID) and enabled
// keywords, which pick the shader variant. Loaded from JSON files
// ({"shader": "Lit", "colors": {"_Color": [1, 0.8, 0.6]}, "floats": {"_Rim": 0.4},
//   "keywords": ["_RIM_ON"]}) or made in code; copying makes an independent instance.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/math/Color.h"
#include "platform/math/Vector4.h"
#include "platform/render/Shader.h"

namespace Engine {

class Material : public Object {
public:
    std::string shader = "Lit";

    Material();
    explicit Material(std::string shaderName);
    // An instance: the same shader, values and keywords, named "<name> (Instance)".
    Material(const Material& other);

    bool HasProperty(int id) const;
    bool HasProperty(const std::string& name) const {
        return HasProperty(Shader::PropertyToID(name));
    }

    Color GetColor(int id) const;
    void SetColor(int id, const Color& value) { Set(id, ShaderValue::Of(value)); }
    float GetFloat(int id) const;
    void SetFloat(int id, float value) { Set(id, ShaderValue::Of(value)); }
    Vector4 GetVector(int id) const;
    void SetVector(int id, const Vector4& value) { Set(id, ShaderValue::Of(value)); }
    // A GL texture name, bound to the sampler of that name when drawn; 0 when unset.
    unsigned GetTexture(int id) const;
    void SetTexture(int id, unsigned glTexture);

    Color GetColor(const std::string& n) const { return GetColor(Shader::PropertyToID(n)); }
    void SetColor(const std::string& n, const Color& v) { SetColor(Shader::PropertyToID(n), v); }
    float GetFloat(const std::string& n) const { return GetFloat(Shader::PropertyToID(n)); }
    void SetFloat(const std::string& n, float v) { SetFloat(Shader::PropertyToID(n), v); }
    Vector4 GetVector(const std::string& n) const { return GetVector(Shader::PropertyToID(n)); }
    void SetVector(const std::string& n, const Vector4& v) {
        SetVector(Shader::PropertyToID(n), v);
    }
    unsigned GetTexture(const std::string& n) const { return GetTexture(Shader::PropertyToID(n)); }
    void SetTexture(const std::string& n, unsigned t) { SetTexture(Shader::PropertyToID(n), t); }

    // The main colour, "_Color".
    Color color() const { return GetColor("_Color"); }
    void SetColorMain(const Color& value) { SetColor("_Color", value); }

    void EnableKeyword(const std::string& keyword);
    void DisableKeyword(const std::string& keyword);
    bool IsKeywordEnabled(const std::string& keyword) const;
    // Sorted, as variants are keyed.
    const std::vector<std::string>& shaderKeywords() const { return keywords_; }
    // The program drawing `pass` of `shader` with these keywords (Shader::Variant), skinned or
    // not, kept until the keywords or the shader change. GL context required.
    ShaderProgram* Variant(Shader& shader, int pass, bool skinned = false) const;

    const std::map<int, ShaderValue>& values() const { return values_; }
    const std::map<int, unsigned>& textures() const { return textures_; }

private:
    // Stores the value; a change asks for a redraw.
    void Set(int id, const ShaderValue& value);
    std::map<int, ShaderValue> values_;
    std::map<int, unsigned> textures_;
    std::vector<std::string> keywords_;  // sorted
    unsigned keywordsVersion_ = 0;
    struct VariantCache {
        Ref<Shader> shader;
        unsigned keywordsVersion = 0, libraryVersion = 0;
        ShaderProgram* programs[2][2] = {};  // [pass][skinned]
        bool resolved[2][2] = {};
    };
    mutable VariantCache variants_;
};

template <>
struct AssetTraits<Material> {
    static std::vector<std::string> Extensions() { return {".json"}; }
    static std::unique_ptr<Material> Load(const std::string& assetPath, std::string* error,
                                          bool* wrongType);
};

}  // namespace Engine
