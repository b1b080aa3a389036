#pragma once
// Renderer: what every drawn component shares — a shared material, the renderer's own instance of
// it made on first access to material() (the shared one stays as it was), shadow reception and
// world bounds. MeshRenderer: draws a mesh with its material at its object's transform.
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/LocalBounds.h"
#include "platform/core/Ref.h"
#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace Engine {

class Renderer : public Behaviour {
public:
    Ref<Material> sharedMaterial;
    bool receiveShadows = true;

    // The renderer's own copy of the shared material, made on first call and drawn from then on.
    Material* material();
    // The instance if one was made, else the shared material (may be null).
    Material* drawnMaterial() const { return instance_ ? instance_.get() : sharedMaterial.get(); }

    // World-space axis-aligned bounds of what is drawn.
    virtual Bounds bounds() const = 0;
    // The mesh to draw this frame and the matrix that places it; null when nothing to draw.
    virtual Mesh* PrepareDraw(Matrix4x4* model) = 0;
    // After PrepareDraw, for a mesh the GPU skins: this frame's bone matrices (uBones, see
    // BuiltinShaders::Skinning); null when the mesh is drawn as it is.
    virtual const std::vector<Matrix4x4>* skinPalette() const { return nullptr; }
    // The same frame's pose skinned on the CPU, for a program that cannot skin.
    virtual Mesh* PosedOnCpu() { return nullptr; }

private:
    std::unique_ptr<Material> instance_;
};

class MeshRenderer : public Renderer, public LocalBounds {
public:
    Ref<Mesh> mesh;

    template <class V>
    void Reflect(V& v) {
        v.Field("mesh", mesh);
        v.Field("sharedMaterial", sharedMaterial);
        v.Field("receiveShadows", receiveShadows);
    }

    Bounds bounds() const override;
    Mesh* PrepareDraw(Matrix4x4* model) override;
    // The mesh's own bounds.
    bool localBounds(Bounds* out) const override {
        if (!mesh) return false;
        *out = mesh->bounds();
        return true;
    }
};

// Built-in meshes load as assets: "Builtin/Sphere", "Builtin/SmallSphere", "Builtin/Cube",
// "Builtin/Plane", "Builtin/Disc".
template <>
struct AssetTraits<Mesh> {
    static std::vector<std::string> Extensions() { return {}; }
    static std::unique_ptr<Mesh> Load(const std::string& assetPath, std::string* error,
                                      bool* wrongType);
};

}  // namespace Engine
