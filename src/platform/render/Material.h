#pragma once
// Material: a shader by name and the values of its named properties. Loaded from JSON files
// ({"shader": "Lit", "colors": {"_Color": [1, 0.8, 0.6]}, "floats": {"_Rim": 0.4}}) or made in
// code.
#include <map>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/math/Color.h"

namespace Engine {

class Material : public Object {
public:
    std::string shader = "Lit";

    bool HasProperty(const std::string& name) const {
        return colors_.count(name) || floats_.count(name);
    }
    Color GetColor(const std::string& name) const;
    void SetColor(const std::string& name, const Color& value) { colors_[name] = value; }
    float GetFloat(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    // The main colour, "_Color".
    Color color() const { return GetColor("_Color"); }
    void SetColorMain(const Color& value) { SetColor("_Color", value); }

    const std::map<std::string, Color>& colors() const { return colors_; }
    const std::map<std::string, float>& floats() const { return floats_; }

private:
    std::map<std::string, Color> colors_{{"_Color", Color::white()}};
    std::map<std::string, float> floats_;
};

template <>
struct AssetTraits<Material> {
    static std::vector<std::string> Extensions() { return {".json"}; }
    static std::unique_ptr<Material> Load(const std::string& assetPath, std::string* error,
                                          bool* wrongType);
};

}  // namespace Engine
