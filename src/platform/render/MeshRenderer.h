#pragma once
// MeshRenderer: draws a mesh with a material at its object's transform.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace Engine {

class MeshRenderer : public Behaviour {
public:
    Ref<Mesh> mesh;
    Ref<Material> sharedMaterial;
    bool receiveShadows = true;

    template <class V>
    void Reflect(V& v) {
        v.Field("mesh", mesh);
        v.Field("sharedMaterial", sharedMaterial);
        v.Field("receiveShadows", receiveShadows);
    }
};

// Built-in meshes load as assets: "Builtin/Sphere", "Builtin/Cube", "Builtin/Plane",
// "Builtin/Disc".
template <>
struct AssetTraits<Mesh> {
    static std::vector<std::string> Extensions() { return {}; }
    static std::unique_ptr<Mesh> Load(const std::string& assetPath, std::string* error,
                                      bool* wrongType);
};

}  // namespace Engine
