/*
 * Offers scene operations on top of the current Runtime, which holds the scene list and the active
 * scene. LoadScene ties them together: it looks up the build index, unloads, creates the scene,
 * lets SceneLoader fill it and then notifies. Counting and indexing both pass over the persistent
 * scene, so valid indices run from 0 to sceneCount() - 1.
 */
#include <fstream>
#include <sstream>

#include "platform/core/Debug.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"

#include <nlohmann/json.hpp>

namespace Engine::SceneManager {

Scene* GetActiveScene() {
    return Runtime::Current().activeScene();
}

void SetActiveScene(Scene* scene) {
    Runtime::Current().SetActiveScene(scene);
}

int sceneCount() {
    Runtime& runtime = Runtime::Current();
    int count = 0;
    for (auto& s : runtime.scenes())
        if (s.get() != runtime.persistentSceneIfAny()) ++count;
    return count;
}

Scene* GetSceneAt(int index) {
    Runtime& runtime = Runtime::Current();
    for (auto& s : runtime.scenes()) {
        if (s.get() == runtime.persistentSceneIfAny()) continue;
        // With the persistent scene, A and B, index 1 falls to 0 at A and returns B; a negative
        // index never matches and gives null.
        if (index-- == 0) return s.get();
    }
    return nullptr;
}

Scene* CreateScene(const std::string& name, int buildIndex) {
    return Runtime::Current().CreateScene(name, "", buildIndex);
}

int BuildIndexOf(const std::string& path) {
    // Scenes/BuildList.json: {"scenes": ["Scenes/Main", ...]}; the position is the build index.
    const std::string file = Runtime::Current().resources().Locate("Scenes/BuildList", {".json"});
    // A missing list is no error: scenes simply have no build index.
    if (file.empty()) return -1;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    auto list = nlohmann::json::parse(text.str(), nullptr, false);
    if (list.is_discarded() || !list.contains("scenes") || !list["scenes"].is_array()) {
        Debug::LogError(file + ": field \"scenes\": expected a list of scene paths");
        return -1;
    }
    for (size_t i = 0; i < list["scenes"].size(); ++i)
        if (list["scenes"][i] == path) return static_cast<int>(i);
    return -1;
}

Scene* LoadScene(const std::string& path) {
    Runtime& runtime = Runtime::Current();
    const int buildIndex = BuildIndexOf(path);
    runtime.UnloadScenesForLoad();
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so "Main" stays whole while
    // "Scenes/Main" becomes "Main".
    const std::string name = path.substr(path.rfind('/') + 1);
    Scene* scene = runtime.CreateScene(name, path, buildIndex);
    std::string error;
    if (!SceneLoader::LoadInto(path, scene, &error)) {
        Debug::LogError(error);
        return nullptr;
    }
    runtime.NotifySceneLoaded();
    return scene;
}

}  // namespace Engine::SceneManager
