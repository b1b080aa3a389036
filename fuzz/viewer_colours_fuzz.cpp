// Feeds arbitrary stored paintings to the viewer: the text (after a first byte that picks the
// tutorial state, the part and the layer) is what the characters record holds for the shown
// character, loaded as a damaged or hand-edited store would hand it over. The viewer then
// restores it, paints a part, compares with what is stored and reverts: it must log and go on,
// never crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzSession.h"
#include "data/DataRegistration.h"
#include "data/PrefsData.h"
#include "painting/CharacterModel.h"
#include "painting/PartMarkers.h"
#include "painting/VV.h"
#include "platform/anim/AnimRegistration.h"
#include "platform/core/Assets.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/storage/ObscuredPrefs.h"

namespace {

using namespace Engine;

// A viewer over one character of five boxes: parts of 1, 2, 3 and 5 colour layers and one
// that is not paintable, shown as "Tiny" in pose 1.
struct Session : FuzzSession {
    Session()
        : FuzzSession("viewer_colours", [] {
              RegisterAnimTypes();
              Project::RegisterDataTypes();
          }) {
        runtime->SetActiveScene(runtime->CreateScene("Fuzz", "", 0));
        GameObject* root = GameObject::Create("Characters");
        GameObject* character = GameObject::Create("Tiny");
        character->transform()->SetParent(root->transform(), false);
        auto* model = character->AddComponent<CharacterModel>();
        model->Model = character;
        const int layers[] = {1, 2, 3, 5, 1};
        for (int i = 0; i < 5; ++i) {
            GameObject* part = GameObject::Create("Part" + std::to_string(i));
            part->transform()->SetParent(character->transform(), false);
            part->transform()->SetLocalPosition(Vector3(0, float(i), 0));
            auto* renderer = part->AddComponent<SkinnedMeshRenderer>();
            renderer->sharedMesh = Resources::Load<Mesh>("Builtin/Cube");
            auto material = std::make_unique<Material>("Part");
            for (int layer = 0; layer < layers[i]; ++layer)
                material->SetColor(VV::ColorProperties[size_t(layer)], Color::white());
            material->SetFloat("_LayerColor", float(layers[i] - 1));
            renderer->sharedMaterial = material.get();
            materials.push_back(std::move(material));
            if (i == 4) part->AddComponent<UnSelectRender>();
        }
        prefab.SetDocument(nlohmann::json{{"name", "Tiny"}});
        preset.CharacterModel = &prefab;
        viewer = GameObject::Create("Viewer")->AddComponent<VV>();
        viewer->RootObject = root->transform();
        viewer->SetCurCharacterSettings();
        viewer->CurentCharacter = model;
        viewer->CurrentModelPreset = &preset;
    }

    std::vector<std::unique_ptr<Material>> materials;
    Prefab prefab;
    Project::Core::ModelPreset preset;
    VV* viewer = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Session session;
    if (size == 0) return 0;
    const uint8_t pick = data[0];
    const std::string record(reinterpret_cast<const char*>(data) + 1, size - 1);
    auto* prefs = Project::Core::PrefsData::Instance();
    prefs->Tutorial().IsSwipeEnded = pick & 1;
    prefs->Characters().ByName.clear();
    ObscuredPrefs::SetString("Characters", "{\"ByName\":{\"TinyPose1\":" + record + "}}");
    prefs->Characters().Load();

    VV& vv = *session.viewer;
    vv.ResetColors(true);
    vv.IsChangePainting();
    vv.selectIndex = (pick >> 1) % 6 - 1;
    vv.LayerSelect = (pick >> 4) % 7 - 1;
    vv.SetColor(Color(0.1f, 0.2f, 0.3f, 1));
    vv.GetLayerCount();
    vv.IsChangePainting();
    vv.isPaintingComplie();
    vv.ResetColors(false);
    session.log.Clear();
    return 0;
}
