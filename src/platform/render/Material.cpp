#include "platform/render/Material.h"

#include <fstream>
#include <sstream>

#include "platform/core/Reflection.h"

namespace Engine {

Color Material::GetColor(const std::string& name) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? Color::black() : it->second;
}

float Material::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

namespace {
struct MaterialFile {
    std::string shader = "Lit";
    std::map<std::string, Color> colors;
    std::map<std::string, float> floats;
    template <class V>
    void Reflect(V& v) {
        v.Field("shader", shader);
        v.Field("colors", colors);
        v.Field("floats", floats);
    }
};
}  // namespace

std::unique_ptr<Material> AssetTraits<Material>::Load(const std::string& assetPath,
                                                      std::string* error, bool*) {
    const std::string file = Runtime::Current().resources().Locate(assetPath, Extensions());
    if (file.empty()) return nullptr;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    Json document = Json::parse(text.str(), nullptr, false);
    if (document.is_discarded()) return *error = file + ": not valid JSON", nullptr;
    LoadContext context(file);
    MaterialFile fields;
    ReadFields(document, fields, ReadState{context, ""});
    if (!context.ok()) return *error = context.FirstError(), nullptr;
    auto material = std::make_unique<Material>();
    material->shader = fields.shader;
    for (auto& [k, c] : fields.colors)
        material->SetColor(k, c);
    for (auto& [k, f] : fields.floats)
        material->SetFloat(k, f);
    return material;
}

}  // namespace Engine
