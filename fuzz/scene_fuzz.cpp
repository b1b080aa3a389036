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

#include "platform/core/Debug.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/testing/Harness.h"

namespace {

struct Session {
    Session() : log(false) {
        Engine::Testing::Harness::RegisterEngineTypes();
        const char* shm = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
        folder = std::string(shm) + "/brushling-fuzz-scene-" + std::to_string(::getpid());
        std::filesystem::create_directories(folder);
        std::vector<std::string> roots = Engine::ResourceCache::DefaultRoots();
        roots.push_back(Engine::Testing::Harness::FixturesDir() + "/Damaged");
        roots.push_back(Engine::Testing::Harness::FixturesDir());
        runtime = std::make_unique<Engine::Runtime>(Engine::Runtime::Options{roots, folder});
    }
    ~Session() {
        runtime.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    Engine::LogCapture log;
    std::string folder;
    std::unique_ptr<Engine::Runtime> runtime;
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
