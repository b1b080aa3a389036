// Instancing a GltfModel as objects, and the "gltf" node kind of scene and prefab files.
#include "platform/anim/Animator.h"
#include "platform/anim/GltfImporter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Resources.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace Engine {

namespace {

// Runs as a second pass, once Build has filled `objects`, because a skin's joints can be nodes
// anywhere in the model. The node must have a mesh: the index is used unchecked.
void AddRenderers(const GltfModel& model, const GltfModel::Node& node, GameObject* object,
                  const std::vector<GameObject*>& objects) {
    const auto& primitives = model.meshes[size_t(node.mesh)].primitives;
    for (size_t p = 0; p < primitives.size(); ++p) {
        GameObject* host = object;
        // One renderer draws one material; further primitives go on child objects.
        if (p > 0) {
            // Numbering starts at 1, since primitive 0 sits on the node's own object: a node
            // "Body" with three primitives yields "Body", "Body_1" and "Body_2".
            host = GameObject::Create(node.name + "_" + std::to_string(p));
            host->transform()->SetParent(object->transform(), false);
        }
        const GltfModel::Primitive& prim = primitives[p];
        // A negative index means the primitive names no material.
        Material* material =
            prim.material >= 0 ? model.materials[size_t(prim.material)].get() : nullptr;
        if (node.skin >= 0) {
            const GltfModel::Skin& skin = model.skins[size_t(node.skin)];
            auto* renderer = host->AddComponent<SkinnedMeshRenderer>();
            renderer->sharedMesh = prim.mesh.get();
            renderer->sharedMaterial = material;
            // Vertices refer to bones by their position in the skin's joint list, so a joint
            // without an object still pushes a null. Skipping it would shift every later bone.
            for (int joint : skin.joints)
                renderer->bones.push_back(
                    objects[size_t(joint)] ? objects[size_t(joint)]->transform() : nullptr);
            if (skin.root >= 0 && objects[size_t(skin.root)])
                renderer->rootBone = objects[size_t(skin.root)]->transform();
        } else {
            auto* renderer = host->AddComponent<MeshRenderer>();
            renderer->mesh = prim.mesh.get();
            renderer->sharedMaterial = material;
        }
    }
}

// Creates the object before descending, so children have a transform to attach to. Objects are
// filed by node index, not visiting order; nodes that no root reaches keep their null slot.
void Build(const GltfModel& model, int index, Transform* parent,
           std::vector<GameObject*>* objects) {
    const GltfModel::Node& node = model.nodes[size_t(index)];
    GameObject* object = GameObject::Create(node.name);
    object->transform()->SetParent(parent, false);
    object->transform()->SetLocalPosition(node.position);
    object->transform()->SetLocalRotation(node.rotation);
    object->transform()->SetLocalScale(node.scale);
    (*objects)[size_t(index)] = object;
    for (int child : node.children)
        Build(model, child, object->transform(), objects);
}

}  // namespace

// Returns null with `error` set on failure. The caller must have checked that the "gltf" key
// exists, as operator[] on a const json does not tolerate a missing one.
GameObject* BuildGltfNode(const nlohmann::json& node, Transform* parent, std::string* error) {
    // The comma operator assigns the message first and then returns its right side, nullptr.
    if (!node["gltf"].is_string()) return *error = "expected the asset path as text", nullptr;
    const std::string path = node["gltf"].get<std::string>();
    ResourceCache& cache = Runtime::Current().resources();
    auto* model = static_cast<GltfModel*>(cache.Find(path, typeid(GltfModel)));
    if (!model) {
        // Looked up before loading so that a missing file gets a message naming the path, while
        // Load reports what is wrong with a file that exists.
        if (cache.Locate(path, AssetTraits<GltfModel>::Extensions()).empty())
            return *error =
                       "missing glTF \"" + path + "\" (no " + path + ".glb in the asset folders)",
                   nullptr;
        std::string problem;
        bool wrongType = false;
        std::unique_ptr<GltfModel> loaded =
            AssetTraits<GltfModel>::Load(path, &problem, &wrongType);
        if (!loaded) return *error = problem, nullptr;
        // "Props/Chair" becomes "Chair". Without a slash rfind gives npos, and npos + 1 wraps to
        // 0, which keeps the whole path. Instantiate names the root object after this.
        loaded->SetName(path.substr(path.rfind('/') + 1));
        // Ownership moves into the cache here, so `loaded` is empty afterwards and only the
        // returned pointer may be used.
        model = static_cast<GltfModel*>(cache.Store(path, typeid(GltfModel), std::move(loaded)));
    }
    return model->Instantiate(parent);
}

GameObject* GltfModel::Instantiate(Transform* parent) const {
    GameObject* root = GameObject::Create(name().empty() ? "glTF" : name());
    if (parent) root->transform()->SetParent(parent, false);
    std::vector<GameObject*> objects(nodes.size(), nullptr);
    for (int r : roots)
        Build(*this, r, root->transform(), &objects);
    // Unreached nodes have no object and are passed over, as are nodes without a mesh.
    for (size_t i = 0; i < nodes.size(); ++i)
        if (objects[i] && nodes[i].mesh >= 0) AddRenderers(*this, nodes[i], objects[i], objects);
    auto* animator = root->AddComponent<Animator>();
    animator->runtimeAnimatorController = controller.get();
    return root;
}

}  // namespace Engine
