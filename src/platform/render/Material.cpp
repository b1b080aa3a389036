/*
 * Keeps what a drawn surface needs: a shader name, property values and textures in maps keyed by
 * integer id, and a sorted keyword list. Setters ask the current runtime for a redraw when the
 * stored state differs, so writing the same value again each frame costs none. Keyword edits also
 * raise a version number, which Variant compares to know when its remembered programs are stale.
 * The loader reads a JSON file into a plain struct, then feeds it through the same setters.
 */
#include "platform/render/Material.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/core/Reflection.h"
#include "platform/core/Runtime.h"

namespace Engine {

// Gives the main colour a value up front, since GetColor answers black for an unset id. Other
// constructors that delegate here, and files without "_Color", therefore start white.
Material::Material() {
    SetColor("_Color", Color::white());
}

Material::Material(std::string shaderName) : Material() {
    shader = std::move(shaderName);
}

// The variant cache is left out, so the copy resolves its own programs on first use. Copying a
// copy appends the suffix again.
Material::Material(const Material& other)
    : Object(),
      shader(other.shader),
      values_(other.values_),
      textures_(other.textures_),
      keywords_(other.keywords_) {
    SetName(other.name() + " (Instance)");
}

void Material::Set(int id, const ShaderValue& value) {
    ShaderValue& slot = values_[id];
    // The bytes are compared before the slot is overwritten, so 0 and -0 count as different.
    if (slot.kind != value.kind || std::memcmp(&slot.value, &value.value, sizeof(Vector4)) != 0)
        Runtime::RequestRedrawOfCurrent();
    slot = value;
}

void Material::SetTexture(int id, unsigned glTexture) {
    // try_emplace leaves an existing entry alone, so the old texture name is still there to
    // compare with.
    auto [at, added] = textures_.try_emplace(id, glTexture);
    if (added || at->second != glTexture) Runtime::RequestRedrawOfCurrent();
    at->second = glTexture;
}

void Material::EnableKeyword(const std::string& keyword) {
    // lower_bound gives both the duplicate test and the insertion point: with A and C enabled, B
    // goes in at index 1. The order must hold, because the other keyword methods search by
    // bisection.
    auto at = std::lower_bound(keywords_.begin(), keywords_.end(), keyword);
    if (at != keywords_.end() && *at == keyword) return;
    Runtime::RequestRedrawOfCurrent();
    keywords_.insert(at, keyword);
    ++keywordsVersion_;
}

void Material::DisableKeyword(const std::string& keyword) {
    auto at = std::lower_bound(keywords_.begin(), keywords_.end(), keyword);
    if (at == keywords_.end() || *at != keyword) return;
    Runtime::RequestRedrawOfCurrent();
    keywords_.erase(at);
    ++keywordsVersion_;
}

bool Material::IsKeywordEnabled(const std::string& keyword) const {
    return std::binary_search(keywords_.begin(), keywords_.end(), keyword);
}

ShaderProgram* Material::Variant(Shader& shader, int pass, bool skinned) const {
    // The cache has room for passes 0 and 1 only; any other pass asks the shader each time.
    if (pass < 0 || pass > 1) return shader.Variant(keywords_, pass, skinned);
    VariantCache& cache = variants_;
    // One shader is remembered at a time, so drawing alternately with two shaders empties the
    // cache at each switch.
    if (cache.shader.get() != &shader || cache.keywordsVersion != keywordsVersion_ ||
        cache.libraryVersion != Shader::libraryVersion()) {
        cache = VariantCache{};
        cache.shader = &shader;
        cache.keywordsVersion = keywordsVersion_;
        cache.libraryVersion = Shader::libraryVersion();
    }
    // A separate flag marks the slot as asked, so a null program is remembered too and not
    // requested again on each draw.
    if (!cache.resolved[pass][skinned]) {
        cache.programs[pass][skinned] = shader.Variant(keywords_, pass, skinned);
        cache.resolved[pass][skinned] = true;
    }
    return cache.programs[pass][skinned];
}

bool Material::HasProperty(int id) const {
    return values_.count(id) || textures_.count(id);
}

Color Material::GetColor(int id) const {
    auto it = values_.find(id);
    if (it == values_.end()) return Color::black();
    const Vector4& v = it->second.value;
    return Color(v.x, v.y, v.z, v.w);
}

float Material::GetFloat(int id) const {
    auto it = values_.find(id);
    return it == values_.end() ? 0.0f : it->second.value.x;
}

Vector4 Material::GetVector(int id) const {
    auto it = values_.find(id);
    return it == values_.end() ? Vector4() : it->second.value;
}

unsigned Material::GetTexture(int id) const {
    auto it = textures_.find(id);
    return it == textures_.end() ? 0u : it->second;
}

namespace {
struct MaterialFile {
    std::string shader = "Lit";
    std::map<std::string, Color> colors;
    std::map<std::string, float> floats;
    std::vector<std::string> keywords;
    template <class V>
    void Reflect(V& v) {
        v.Field("shader", shader);
        v.Field("colors", colors);
        v.Field("floats", floats);
        v.Field("keywords", keywords);
    }
};
}  // namespace

// A path that cannot be located returns null without touching *error; bad JSON or bad fields
// return null with a reason. The error pointer must not be null.
std::unique_ptr<Material> AssetTraits<Material>::Load(const std::string& assetPath,
                                                      std::string* error, bool*) {
    const std::string file = Runtime::Current().resources().Locate(assetPath, Extensions());
    if (file.empty()) return nullptr;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // Parsing runs with exceptions off, so bad text, including an empty file, comes back as a
    // discarded document.
    Json document = Json::parse(text.str(), nullptr, false);
    if (document.is_discarded()) return *error = file + ": not valid JSON", nullptr;
    LoadContext context(file);
    MaterialFile fields;
    ReadFields(document, fields, ReadState{context, ""});
    if (!context.ok()) return *error = context.FirstError(), nullptr;
    auto material = std::make_unique<Material>(fields.shader);
    for (auto& [k, c] : fields.colors)
        material->SetColor(k, c);
    for (auto& [k, f] : fields.floats)
        material->SetFloat(k, f);
    // EnableKeyword sorts the list and drops repeats, so a file may name keywords in any order.
    for (auto& k : fields.keywords)
        material->EnableKeyword(k);
    return material;
}

}  // namespace Engine
