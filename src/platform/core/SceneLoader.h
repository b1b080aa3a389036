#pragma once
// SceneLoader: builds scene objects from scene and prefab files (JSON under assets/).
//
// A scene file: {"objects": [NODE, ...]}. A prefab file: one NODE. A NODE:
//   {"name": "Main Camera", "active": true, "layer": 0,
//    "transform": {"position": [0, 1, -5], "rotation": [10, 0, 0], "scale": [1, 1, 1]},
//    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0],
//             "sizeDelta": [0, 0], "pivot": [0.5, 0.5]},      (makes a RectTransform)
//    "components": [{"type": "Camera", "enabled": true, "fieldOfView": 40}, ...],
//    "children": [NODE, ...]}
// or an instance of a prefab: {"prefab": "Prefabs/Ball", "name": ..., "active": ...,
// "transform": ..., "components": [...added], "children": [...added]}.
// References: "@Root/Child" names an object of the same file (the component of the field's type
// on it), "asset:Path" a resource. Event fields (SceneEvent.h, a button's "onClick") are lists of
// calls to component methods, checked like references. Lifecycle calls wait until the whole file is
// built and every reference is set; then the objects awake and enable, parents first. Objects nest
// at most 64 levels deep, children and prefab instances counted alike, and a prefab that is reached
// again inside itself is an error naming the loop ("A" includes itself (A → B → A)).
//
// Other modules add node kinds: a NODE with a registered key (e.g. {"gltf": "Characters/Fairy"})
// is built by that kind's function, then takes "name", "active", "transform", "components" and
// "children" like a prefab instance, and "nodes": {"Hair": {"components": [...]}} adds components
// to the named descendants of what was built. A module registers its kinds from its Register…()
// function; a key belongs to one builder (a second one throws std::logic_error), and the members
// every node has ("name", "prefab", "components" …) are no kinds.
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class GameObject;
class Prefab;
class Scene;
class Transform;

namespace SceneLoader {
// Builds the file's objects into `scene`. On any error nothing of the file is left in the scene
// and `error` holds the first problem, naming the file and the object, component or field.
bool LoadInto(const std::string& assetPath, Scene* scene, std::string* error);
// The same for the text of a scene file, reported as `file`.
bool LoadText(const std::string& text, const std::string& file, Scene* scene, std::string* error);
// Instances a prefab under `parent` (or at the top of the active scene); null on error.
GameObject* Instantiate(const Prefab& prefab, Transform* parent, std::string* error);
// Builds one NODE as if it were the whole of `file`; null on error.
GameObject* InstantiateNode(const nlohmann::json& node, const std::string& file, Transform* parent,
                            std::string* error);

// Builds the object subtree of a node kind under `parent` (lifecycle is held back by the loader)
// and returns its root; null with the problem in *error.
using NodeKindBuilder = GameObject* (*)(const nlohmann::json& node, Transform* parent,
                                        std::string* error);
void RegisterNodeKind(const std::string& key, NodeKindBuilder build);
}  // namespace SceneLoader

// Instances a prefab; errors are logged.
GameObject* Instantiate(const Prefab* prefab, Transform* parent = nullptr);

}  // namespace Engine
