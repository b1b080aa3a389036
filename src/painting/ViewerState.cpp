/*
 * Registers functions that describe the current viewer as JSON, one for each key. Nothing is
 * stored here: each function looks up VV::Current() when it is asked, so the keys follow the
 * viewer as it comes, goes or changes character. An empty optional means the key has no answer
 * now, while a JSON null means that the viewer has no such value.
 */
#include "painting/ViewerState.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "painting/VV.h"
#include "platform/core/StateProviders.h"

namespace Project {

namespace {

using Json = Engine::StateProviders::Json;

std::string Hex(const Engine::Color& c) {
    auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b),
                  byte(c.a));
    return text;
}

std::string PartName(const VV& vv, int index) {
    if (index < 0 || index >= int(vv.Objects.size()) || !vv.Objects[size_t(index)]) return "";
    return vv.Objects[size_t(index)]->gameObject()->name();
}

// No selection (index -1), an index past the list and an empty slot all become null, as does a
// part whose name is empty.
Json NameOrNull(const VV& vv, int index) {
    const std::string name = PartName(vv, index);
    return name.empty() ? Json(nullptr) : Json(name);
}

// The layers a part's material has: "_LayerColor" is the number of its last one.
int LayerCount(const Engine::Material& material) {
    if (!material.HasProperty("_LayerColor")) return material.HasProperty("_Color") ? 1 : 0;
    // A value of 2 means layers 0 to 2, so 3 layers. The clamp limits the result to 1 to 5, which
    // keeps the index into ColorProperties between 0 and 4.
    return std::clamp(int(material.GetFloat("_LayerColor")), 0, 4) + 1;
}

Json Parts(const VV& vv) {
    Json parts = Json::array();
    for (size_t i = 0; i < vv.Objects.size(); ++i) {
        const Engine::SkinnedMeshRenderer* renderer = vv.Objects[i].get();
        // Empty slots are skipped, so a part's place in this array can be lower than its index in
        // Objects, which tutorialIndex refers to.
        if (!renderer) continue;
        Json part;
        part["name"] = renderer->gameObject()->name();
        // A part beyond the end of isPaintingParts counts as unpainted.
        part["painted"] = i < vv.isPaintingParts.size() && vv.isPaintingParts[i];
        Json colours = Json::array();
        int layers = 0;
        // Without a material the part is still listed, with 0 layers and an empty colour array.
        if (const Engine::Material* material = renderer->drawnMaterial()) {
            layers = LayerCount(*material);
            for (int l = 0; l < layers; ++l)
                colours.push_back(Hex(material->GetColor(VV::ColorProperties[size_t(l)])));
        }
        part["layers"] = layers;
        part["colours"] = colours;
        parts.push_back(part);
    }
    return parts;
}

// A provider of `key` that answers only while a character is shown.
template <class F>
void WhileShown(Engine::StateProviders& providers, const char* key, F value) {
    providers.Set(key, [value]() -> std::optional<Json> {
        const VV* vv = VV::Current();
        if (!vv || !vv->CurentCharacter) return std::nullopt;
        return value(*vv);
    });
}

}  // namespace

void AddViewerState(Engine::Runtime& runtime) {
    Engine::StateProviders& providers = Engine::StateProviders::Of(runtime);
    // The two tutorial keys bypass WhileShown because they need only a viewer, not a character on
    // show.
    providers.Set("tutorialIndex", []() -> std::optional<Json> {
        if (!VV::Current()) return std::nullopt;
        return VV::Current()->tutorialIndex;
    });
    providers.Set("tutorialPart", []() -> std::optional<Json> {
        if (!VV::Current()) return std::nullopt;
        return NameOrNull(*VV::Current(), VV::Current()->tutorialIndex);
    });
    WhileShown(providers, "character",
               [](const VV& vv) { return Json(vv.CurentCharacter->gameObject()->name()); });
    WhileShown(providers, "pose", [](const VV& vv) {
        return vv.CurrentModelPreset ? Json(int(vv.CurrentModelPreset->Pose)) : Json(nullptr);
    });
    WhileShown(providers, "selectedPart",
               [](const VV& vv) { return NameOrNull(vv, vv.selectIndex); });
    WhileShown(providers, "layer", [](const VV& vv) { return Json(vv.LayerSelect); });
    WhileShown(providers, "parts", [](const VV& vv) { return Parts(vv); });
    WhileShown(providers, "complete", [](const VV& vv) { return Json(vv.IsPaintingComplete()); });
}

}  // namespace Project
