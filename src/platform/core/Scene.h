#pragma once
// Scene: a loaded set of top-level objects. The runtime keeps the loaded scenes; one is active
// (new objects go there) and one special scene holds the objects that survive scene changes.
#include <string>
#include <vector>

namespace Engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, std::string path, int buildIndex)
        : name_(std::move(name)), path_(std::move(path)), buildIndex_(buildIndex) {}

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    // Position in the build list (Scenes/BuildList), -1 for scenes outside it.
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }

    // Live top-level objects, in order.
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class Runtime;
    friend class GameObject;
    friend class Transform;
    std::string name_;
    std::string path_;
    int buildIndex_;
    bool loaded_ = true;
    std::vector<GameObject*> roots_;
};

namespace SceneManager {
Scene* GetActiveScene();
void SetActiveScene(Scene* scene);
int sceneCount();
Scene* GetSceneAt(int index);
// Makes an empty scene and the active one; for scenes built in code.
Scene* CreateScene(const std::string& name, int buildIndex = -1);
// Loads a scene file (e.g. "Scenes/Main") in place of every loaded scene but the one of the
// objects that survive scene changes. On failure logs one error naming the file and what is
// wrong, leaves the new scene empty and returns null.
Scene* LoadScene(const std::string& path);
// The build-list index of a scene path, or -1.
int BuildIndexOf(const std::string& path);
}  // namespace SceneManager

// Keeps a top-level object (and its children) alive across scene changes.
void DontDestroyOnLoad(class GameObject* object);

}  // namespace Engine
