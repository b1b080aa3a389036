#pragma once
// GltfModel: a model read from a binary glTF (.glb) asset, converted to this engine's space, and
// instanced as objects. glTF is right-handed with the model facing +Z; we mirror Z (positions,
// normals, translations, rotations, bind matrices, triangle winding), so a model faces -Z, towards
// a camera standing at negative z.
//
// Resources::Load<GltfModel>("Characters/Fairy") reads Characters/Fairy.glb from the asset
// folders; a missing file loads as null, a damaged one logs an error naming the file.
// Damaged includes values that do not fit their use (joint indices that are not whole numbers
// from 0 to 65535, indices as floats or past the last vertex, accessors past their buffer),
// non-finite transforms, nodes nested over 256 deep, JSON nested over 64 deep, and buffers
// outside the file. Images are decoded only where a material's extras name one as its layer mask.
// Texture coordinates are turned to this engine's (v = 0 at the image's bottom row).
//
// Instantiate makes one object named after the asset holding every node of the default scene
// (names and TRS kept): skinned mesh nodes get a SkinnedMeshRenderer (bones in joint order, root
// bone = the skeleton's root), other mesh nodes a MeshRenderer, and the object itself an Animator
// whose controller is made from the glTF animations. Scene and prefab files use it as the node
// kind {"gltf": "Characters/Fairy", "nodes": {"Hair": {"components": [...]}}}.
//
// Materials read their glTF `extras`: {"shader": "Lit", "layerCount": N, "layerMask": {"index":
// T}, ...}; "_Color" is the base colour factor. "layerMask" refers to a texture of the file (a PNG
// in a buffer view) the way glTF materials refer to theirs; the model keeps it, decoded, in
// `textures`. What the extras leave open — the shader, further starting values, which
// clips loop and the controller — is the app's, given as a GltfImportPolicy.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture2D.h"

namespace Engine {

class GameObject;
class Transform;
struct GltfImportPolicy;

class GltfModel : public Object {
public:
    struct Node {
        std::string name;
        Vector3 position;
        Quaternion rotation = Quaternion::identity();
        Vector3 scale = Vector3::one();
        std::vector<int> children;
        int mesh = -1;  // index into meshes
        int skin = -1;  // index into skins
    };
    struct Primitive {
        std::unique_ptr<Mesh> mesh;
        int material = -1;  // index into materials
    };
    struct MeshData {
        std::vector<Primitive> primitives;
    };
    struct Skin {
        std::vector<int> joints;  // node indices, in bone order
        int root = -1;            // node of the skeleton's root
    };
    // What a material's glTF extras say about its part.
    struct PartInfo {
        int layerCount = 0;
        int element = -1;  // -1: none given
        bool unselect = false;
        bool ignoreAutoFocus = false;
        Texture2D* layerMask = nullptr;  // one of `textures`, or null
    };

    std::vector<Node> nodes;
    std::vector<int> roots;  // nodes of the default scene
    std::vector<MeshData> meshes;
    std::vector<Skin> skins;
    std::vector<std::unique_ptr<Material>> materials;
    std::vector<PartInfo> parts;  // one a material
    std::vector<std::unique_ptr<Texture2D>> textures;
    std::unique_ptr<AnimatorController> controller;

    // Reads a .glb file; null with the file and the problem in *error. Buffers must be inside the
    // file: one that names an outside file is an error. Without a policy, the one in use
    // (GltfImportPolicy::Current()).
    static std::unique_ptr<GltfModel> ReadFile(const std::string& file, std::string* error,
                                               const GltfImportPolicy* policy = nullptr);
    // Reads the bytes of a .glb as if they were `file`.
    static std::unique_ptr<GltfModel> ReadBytes(const unsigned char* data, size_t size,
                                                const std::string& file, std::string* error,
                                                const GltfImportPolicy* policy = nullptr);

    // Builds the objects under `parent` (or at the top of the active scene) and returns the
    // importing object. Meant for the scene loader, which holds back their lifecycle.
    GameObject* Instantiate(Transform* parent) const;

    // The part info of the material drawn by node `nodeName`, or null.
    const PartInfo* PartOf(const std::string& nodeName) const;
};

// What an app decides about the models it imports. Each empty function keeps the engine's own
// choice: "Lit", nothing further, every clip looping, and a controller with a state per clip
// (named after it; the first is the default).
struct GltfImportPolicy {
    // The shader of a material whose extras name none.
    std::function<std::string(const GltfModel::PartInfo& part)> defaultShader;
    // Called on each material once its shader and "_Color" (the base colour) are set, with what
    // its extras say of its part.
    std::function<void(Material& material, const Color& baseColor, const GltfModel::PartInfo& part)>
        prepareMaterial;
    // Whether the clip of this name loops.
    std::function<bool(const std::string& clipName)> loops;
    // The animator controller made of the model's clips, in file order.
    std::function<std::unique_ptr<AnimatorController>(
        std::vector<std::unique_ptr<AnimationClip>> clips)>
        buildController;

    // The policy that asset loads and the "gltf" node kind use: the engine's own until an app
    // sets its own with Use, while registering its modules.
    static const GltfImportPolicy& Current();
    static void Use(GltfImportPolicy policy);
};

template <>
struct AssetTraits<GltfModel> {
    static std::vector<std::string> Extensions() { return {".glb"}; }
    static std::unique_ptr<GltfModel> Load(const std::string& assetPath, std::string* error,
                                           bool* wrongType);
};

// The scene files' node kind {"gltf": "Characters/Fairy"} (registered by RegisterAnimTypes).
GameObject* BuildGltfNode(const nlohmann::json& node, Transform* parent, std::string* error);

}  // namespace Engine
