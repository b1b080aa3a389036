/*
 * Gives a mesh component its world bounds, its draw matrix and, on demand, a material of its own,
 * and turns the names of built-in meshes into meshes. Bounds and drawing both read the transform
 * afresh on each call, so a moved object needs no notice here.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Transform.h"
#include "platform/render/Light.h"

namespace Engine {

Material* Renderer::material() {
    if (!instance_) {
        // Once the copy exists, assigning another sharedMaterial no longer changes what this
        // renderer draws.
        instance_ = sharedMaterial ? std::make_unique<Material>(*sharedMaterial)
                                   : std::make_unique<Material>();
    }
    return instance_.get();
}

Bounds MeshRenderer::bounds() const {
    if (!mesh) return Bounds(transform()->position(), Vector3());
    return mesh->bounds().Transformed(transform()->localToWorldMatrix());
}

Mesh* MeshRenderer::PrepareDraw(Matrix4x4* model) {
    *model = transform()->localToWorldMatrix();
    return mesh.get();
}

std::unique_ptr<Mesh> AssetTraits<Mesh>::Load(const std::string& assetPath, std::string*, bool*) {
    static const std::pair<const char*, Mesh::Primitive> kBuiltins[] = {
        {"Builtin/Sphere", Mesh::Primitive::Sphere},
        {"Builtin/SmallSphere", Mesh::Primitive::SmallSphere},
        {"Builtin/Cube", Mesh::Primitive::Cube},
        {"Builtin/Plane", Mesh::Primitive::Plane},
        {"Builtin/Disc", Mesh::Primitive::Disc},
    };
    for (auto& [path, primitive] : kBuiltins)
        if (assetPath == path) return Mesh::Create(primitive);
    // An unknown name gives null and leaves the error text unset.
    return nullptr;
}

}  // namespace Engine
