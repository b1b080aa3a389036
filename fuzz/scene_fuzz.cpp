// Feeds arbitrary text to the scene loader, as the text of a scene file ({"objects": [...]}) or
// of a prefab (one object), with the shipped assets and the damaged fixtures to refer to. A load
// must build the objects or report an error and leave nothing behind; never crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzSession.h"
#include "platform/core/Debug.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/testing/Harness.h"

namespace {

// The fixtures' prefabs and the damaged ones are there to be referred to.
std::vector<std::string> SceneRoots() {
    std::vector<std::string> roots = Engine::ResourceCache::DefaultRoots();
    roots.push_back(Engine::Testing::Harness::FixturesDir() + "/Damaged");
    roots.push_back(Engine::Testing::Harness::FixturesDir());
    return roots;
}

struct Session : FuzzSession {
    Session() : FuzzSession("scene", Engine::Testing::Harness::RegisterEngineTypes, SceneRoots()) {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Session session;
    const std::string text(reinterpret_cast<const char*>(data), size);
    Engine::Runtime& runtime = *session.runtime;
    runtime.UnloadScenesForLoad();
    Engine::Scene* scene = runtime.CreateScene("Fuzz", "", 0);
    runtime.SetActiveScene(scene);
    std::string error;
    Engine::SceneLoader::LoadText(text, "fuzz.json", scene, &error);
    const nlohmann::json node = nlohmann::json::parse(text, nullptr, false);
    if (node.is_object() && !node.contains("objects"))
        Engine::SceneLoader::InstantiateNode(node, "fuzz.json", nullptr, &error);
    // One frame, so that what was built also updates.
    runtime.Frame(1.0 / 60);
    runtime.UnloadScenesForLoad();
    session.log.Clear();
    return 0;
}
