// Feeds arbitrary bytes to the glTF importer as the .glb of a character, then does with the model
// what the app does with one: instance it, give its parts their components from the materials'
// extras, run a frame of its animator and skin every part. Reading must give a model or an error;
// nothing may crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "FuzzSession.h"
#include "data/DataRegistration.h"
#include "painting/PaintingRegistration.h"
#include "painting/PartsFromExtras.h"
#include "platform/anim/AnimRegistration.h"
#include "platform/anim/GltfImporter.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/render/RenderRegistration.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace {

// The app imports characters with the painting module's shader and policy.
struct Session : FuzzSession {
    Session()
        : FuzzSession("gltf", [] {
              Engine::RegisterRenderTypes();
              Engine::RegisterAnimTypes();
              Project::RegisterDataTypes();
              Project::RegisterPaintingTypes();
          }) {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Session session;
    Engine::Runtime& runtime = *session.runtime;
    std::string error;
    std::unique_ptr<Engine::GltfModel> model =
        Engine::GltfModel::ReadBytes(data, size, "Characters/Fuzz.glb", &error);
    if (model) {
        runtime.UnloadScenesForLoad();
        runtime.SetActiveScene(runtime.CreateScene("Fuzz", "", 0));
        model->SetName("Fuzz");
        Engine::GameObject* character = model->Instantiate(nullptr);
        AddPartsFromExtras(*model, *character);
        runtime.Frame(1.0 / 60);
        Engine::Mesh baked;
        for (auto* part : character->GetComponentsInChildren<Engine::SkinnedMeshRenderer>())
            part->BakeMesh(&baked);
        runtime.UnloadScenesForLoad();
    }
    session.log.Clear();
    return 0;
}
