/*
 * Turns named GLSL sources into programs and feeds them property values. Find or Create puts a
 * Shader into the current runtime's library; Variant and BlitPass build programs from its source
 * and a keyword set, and cache them in that shader. ApplyShaderValues then writes the values into
 * a program by property id. Ids and registered sources are shared by the whole process, while
 * shaders and globals belong to one runtime. Keyword sets must arrive sorted, because they serve
 * as cache keys and DrawsPass searches them by bisection.
 */
#include "platform/render/Shader.h"

#include <epoxy/gl.h>

#include "platform/render/Graphics.h"
#include "platform/render/Material.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/render/BuiltinShaders.h"
#include "platform/render/ShaderProgram.h"

namespace Engine {

namespace {

// The two members mirror each other: names[ids[n]] is n. Entries are only added, so ids run from 0
// without gaps and never change.
struct PropertyNames {
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};

PropertyNames& Properties() {
    static PropertyNames names;
    return names;
}

// Shaders and global values belong to a runtime, as its GL context does.
struct ShaderLibrary {
    std::map<std::string, std::unique_ptr<Shader>> shaders;
    std::map<int, ShaderValue> globals;
    // Raised by Create alone; Find and Register leave it as it is.
    unsigned version = 1;
};

// Sources that modules register once for every runtime.
std::map<std::string, Shader::Source>& Registered() {
    static std::map<std::string, Shader::Source> sources;
    return sources;
}

// Needs a current runtime, and so do Find, Create and the global values; PropertyToID and Register
// work without one.
ShaderLibrary& Library() {
    Runtime& runtime = Runtime::Current();
    if (auto* library = runtime.Service<ShaderLibrary>()) return *library;
    return runtime.SetService(std::make_shared<ShaderLibrary>());
}

// The `#define` lines go after the `#version` line, which must stay first.
std::string WithKeywords(const std::string& source, const std::vector<std::string>& keywords) {
    // With the keyword FOG, a source of "#version 330" and a body becomes the version line,
    // "#define FOG", then the body. A source that does not begin with #version gets the defines at
    // its very top.
    std::string defines;
    for (const std::string& k : keywords)
        defines += "#define " + k + "\n";
    const size_t eol = source.find('\n');
    if (source.rfind("#version", 0) != 0 || eol == std::string::npos) return defines + source;
    return source.substr(0, eol + 1) + defines + source.substr(eol + 1);
}

}  // namespace

Shader::Shader(std::string name, Source source)
    : name_(std::move(name)), source_(std::move(source)) {
    SetName(name_);
}

Shader::~Shader() = default;

int Shader::PropertyToID(const std::string& name) {
    PropertyNames& p = Properties();
    // The candidate id is the current count: with three names known, a new one gets 3. For a known
    // name emplace changes nothing and the old id is returned.
    auto [it, added] = p.ids.emplace(name, int(p.names.size()));
    if (added) p.names.push_back(name);
    return it->second;
}

// The reference points into a vector that PropertyToID can grow, so use or copy it before adding
// another name. An id that was never given out yields an empty string.
const std::string& Shader::IDToName(int id) {
    static const std::string none;
    const PropertyNames& p = Properties();
    return id >= 0 && id < int(p.names.size()) ? p.names[size_t(id)] : none;
}

Shader* Shader::Find(const std::string& name) {
    ShaderLibrary& library = Library();
    if (auto it = library.shaders.find(name); it != library.shaders.end()) return it->second.get();
    Source source;
    // A registered source wins over a built-in of the same name. It is copied, because each
    // runtime makes its own shader from the same entry.
    if (auto it = Registered().find(name); it != Registered().end()) {
        source = it->second;
    } else if (!BuiltinShaders::Find(name, &source)) {
        Debug::LogError("Shader \"" + name + "\" not found");
        return nullptr;
    }
    return (library.shaders[name] = std::make_unique<Shader>(name, std::move(source))).get();
}

// Replacing a shader destroys the earlier one with its cached programs, so pointers to either go
// stale; holders can compare libraryVersion to notice.
Shader* Shader::Create(const std::string& name, Source source) {
    ++Library().version;
    return (Library().shaders[name] = std::make_unique<Shader>(name, std::move(source))).get();
}

unsigned Shader::libraryVersion() {
    return Library().version;
}

void Shader::Register(const std::string& name, Source source) {
    Registered()[name] = std::move(source);
}

bool Shader::DrawsPass(int pass, const std::vector<std::string>& keywords) const {
    if (pass == 0) return true;
    if (pass < 0 || pass >= passCount()) return false;
    // The main pass is not in the list, so pass 1 is passes[0].
    const std::string& keyword = source_.passes[size_t(pass - 1)].keyword;
    return keyword.empty() || std::binary_search(keywords.begin(), keywords.end(), keyword);
}

void Shader::SetGlobalVector(int id, const Vector4& value) {
    Library().globals[id] = ShaderValue::Of(value);
}
void Shader::SetGlobalColor(int id, const Color& c) {
    Library().globals[id] = ShaderValue::Of(c);
}
void Shader::SetGlobalFloat(int id, float value) {
    Library().globals[id] = ShaderValue::Of(value);
}
void Shader::SetGlobalColor(const std::string& name, const Color& value) {
    SetGlobalColor(PropertyToID(name), value);
}
void Shader::SetGlobalFloat(const std::string& name, float value) {
    SetGlobalFloat(PropertyToID(name), value);
}
void Shader::SetGlobalVector(const std::string& name, const Vector4& value) {
    SetGlobalVector(PropertyToID(name), value);
}

// A global set as a float comes back as (f, 0, 0, 0), and one that was never set as a default
// Vector4.
Vector4 Shader::GetGlobalVector(int id) {
    const auto& globals = Library().globals;
    auto it = globals.find(id);
    return it == globals.end() ? Vector4() : it->second.value;
}

const std::map<int, ShaderValue>& Shader::globals() {
    return Library().globals;
}

ShaderProgram* Shader::Variant(const std::vector<std::string>& keywords, int pass, bool skinned) {
    if (pass < 0 || pass >= passCount()) return nullptr;
    VariantKey key{keywords, pass, skinned};
    // A failed build stays cached as null, so it is logged once and not tried again; later
    // requests go straight to the error shader. "Error" itself returns null here, since falling
    // back to itself would recurse without end.
    if (auto it = variants_.find(key); it != variants_.end()) {
        if (it->second) return it->second.get();
        return name_ == "Error" ? nullptr : Find("Error")->Variant({}, 0, skinned);
    }
    const std::string& vertex =
        pass == 0 ? source_.vertex : source_.passes[size_t(pass - 1)].vertex;
    const std::string& fragment =
        pass == 0 ? source_.fragment : source_.passes[size_t(pass - 1)].fragment;
    std::vector<std::string> vertexKeywords = keywords;
    // Added to a copy, so the fragment stage does not see it and the cache key tells the two
    // builds apart by its `skinned` flag instead.
    if (skinned) vertexKeywords.push_back("ENGINE_SKINNING");
    std::string error;
    auto program = ShaderProgram::Build(WithKeywords(vertex, vertexKeywords),
                                        WithKeywords(fragment, keywords), &error);
    if (!program) Debug::LogError("Shader \"" + name_ + "\" failed to build: " + error);
    ShaderProgram* built = (variants_[key] = std::move(program)).get();
    if (built || name_ == "Error") return built;
    return Find("Error")->Variant({}, 0, skinned);
}

// Pass 0 is cached under -1 and pass 1 under -2, clear of Variant's keys from 0 up. A failure
// gives null rather than the error program, so callers must check; the null is cached too, and the
// build message appears once.
ShaderProgram* Shader::BlitPass(int pass, const std::vector<std::string>& keywords) {
    if (pass < 0 || pass >= int(source_.blitPasses.size())) {
        Debug::LogError("Shader \"" + name_ + "\" has no full-screen pass " + std::to_string(pass));
        return nullptr;
    }
    // Full-screen passes share the variant cache under negative keys.
    VariantKey key{keywords, -1 - pass, false};
    if (auto it = variants_.find(key); it != variants_.end()) return it->second.get();
    std::string error;
    auto program = Graphics::BuildBlitProgram(
        WithKeywords(source_.blitPasses[size_t(pass)], keywords), &error);
    if (!program) Debug::LogError("Shader \"" + name_ + "\" failed to build: " + error);
    return (variants_[key] = std::move(program)).get();
}

namespace {
// A program that does not declare the property, or whose compiler dropped it, reports a negative
// location and is skipped. The vec4 case passes the address of x, so Vector4 must keep its four
// floats in a row.
void SetValue(ShaderProgram& program, int id, const ShaderValue& v) {
    const int location = program.UniformLocation(id);
    if (location < 0) return;
    if (v.kind == ShaderValue::Float)
        program.SetFloat(location, v.value.x);
    else
        program.SetVec4(location, &v.value.x);
}
}  // namespace

int ApplyShaderValues(ShaderProgram& program, const Shader& shader, const Material* material) {
    // The setters used below write to whichever program is current, so this comes first. GL keeps
    // uniform values between draws, so the defaults are written again on each call to replace what
    // an earlier material set.
    program.Use();
    for (const auto& [name, value] : shader.source().defaults)
        SetValue(program, Shader::PropertyToID(name), value);
    for (const auto& [id, value] : Shader::globals())
        SetValue(program, id, value);
    int unit = 0;
    if (!material) return unit;
    for (const auto& [id, value] : material->values())
        SetValue(program, id, value);
    // A unit is spent only on a texture that exists and is declared: of three textures whose
    // second is undeclared, the first gets unit 0 and the third unit 1, and 2 is returned.
    for (const auto& [id, texture] : material->textures()) {
        const int location = program.UniformLocation(id);
        if (!texture || location < 0) continue;
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, texture);
        program.SetInt(location, unit++);
    }
    // Leaves unit 0 selected, so that later texture binds that choose no unit land there.
    glActiveTexture(GL_TEXTURE0);
    return unit;
}

}  // namespace Engine
