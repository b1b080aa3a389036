#include "platform/render/StaticBatch.h"

#include <map>
#include <tuple>
#include <typeinfo>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace Engine {

namespace {

bool Batchable(MeshRenderer& r) {
    if (typeid(r) != typeid(MeshRenderer) || !r.isActiveAndEnabled() || !r.mesh) return false;
    Material* material = r.sharedMaterial.get();
    // An instance may be changed at any time; the merged mesh would not follow.
    if (!material || r.drawnMaterial() != material) return false;
    const Mesh& mesh = *r.mesh;
    if (!mesh.boneWeights.empty() || mesh.vertices.empty() || !mesh.Validate()) return false;
    Shader* shader = Shader::Find(material->shader);
    return shader && !shader->source().transparent;
}

// Appends `mesh`, placed by `toRoot`, to `into`; arrays only some meshes have get the values
// the GPU reads for a missing array (MeshBuffers), filled in for the meshes before.
void Append(const Mesh& mesh, const Matrix4x4& toRoot, Mesh& into) {
    const size_t before = into.vertices.size(), n = mesh.vertices.size();
    // Left unnormalised: the shader's normal matrix and normalize() then give what they gave
    // for the mesh drawn on its own.
    const Matrix4x4 normalMatrix = toRoot.inverse().transpose();
    for (const Vector3& v : mesh.vertices)
        into.vertices.push_back(toRoot.MultiplyPoint3x4(v));
    const auto fill = [&](auto& array, const auto& source, auto missing) {
        if (source.empty() && array.empty()) return;
        array.resize(before, missing);
        if (source.empty())
            array.resize(before + n, missing);
        else
            array.insert(array.end(), source.begin(), source.end());
    };
    if (!mesh.normals.empty() || !into.normals.empty()) {
        into.normals.resize(before, Vector3::up());
        if (mesh.normals.empty())
            into.normals.resize(before + n, normalMatrix.MultiplyVector(Vector3::up()));
        else
            for (const Vector3& normal : mesh.normals)
                into.normals.push_back(normalMatrix.MultiplyVector(normal));
    }
    fill(into.uv, mesh.uv, Vector2());
    fill(into.colors, mesh.colors, Color::white());
    fill(into.layerIds, mesh.layerIds, 0.0f);
    for (uint32_t index : mesh.triangles)
        into.triangles.push_back(uint32_t(before) + index);
}

}  // namespace

void StaticBatch::Start() {
    ResourceCache& cache = Runtime::Current().resources();
    if (!cache.defersReferences()) {
        Combine();
        return;
    }
    cache.deferred().Queue([batch = Ref<StaticBatch>(this)] {
        if (batch) batch->Combine();
    });
}

int StaticBatch::Combine() {
    // Grouped as they draw: the material, the layer the cameras' masks test, shadows.
    using Key = std::tuple<Material*, int, bool>;
    std::map<Key, std::vector<MeshRenderer*>> groups;
    std::vector<Key> order;  // first seen first, so the batches draw in the scenery's order
    const auto ours = [this](const MeshRenderer& r) {
        for (const auto& mesh : meshes_)
            if (r.mesh.get() == mesh.get()) return true;
        return false;
    };
    for (MeshRenderer* r : gameObject()->GetComponentsInChildren<MeshRenderer>()) {
        if (!Batchable(*r) || ours(*r)) continue;
        const Key key{r->sharedMaterial.get(), r->gameObject()->layer(), r->receiveShadows};
        auto& group = groups[key];
        if (group.empty()) order.push_back(key);
        group.push_back(r);
    }
    const Matrix4x4 toRoot = transform()->worldToLocalMatrix();
    int merged = 0;
    for (const Key& key : order) {
        const std::vector<MeshRenderer*>& group = groups[key];
        if (group.size() < 2) continue;
        auto mesh = std::make_unique<Mesh>();
        Material* material = std::get<0>(key);
        mesh->SetName("Static Batch (" + material->name() + ")");
        for (MeshRenderer* r : group) {
            Append(*r->mesh, toRoot * r->transform()->localToWorldMatrix(), *mesh);
            r->SetEnabled(false);
        }
        mesh->RecalculateBounds();
        mesh->MarkChanged();
        GameObject* holder = GameObject::Create(mesh->name());
        holder->SetLayer(std::get<1>(key));
        holder->transform()->SetParent(transform(), false);
        auto* drawn = holder->AddComponent<MeshRenderer>();
        drawn->mesh = mesh.get();
        drawn->sharedMaterial = material;
        drawn->receiveShadows = std::get<2>(key);
        meshes_.push_back(std::move(mesh));
        merged += int(group.size());
    }
    merged_ += merged;
    return merged;
}

}  // namespace Engine
