#pragma once
// MeshCollider: a mesh's triangles as a collision shape, placed by the object's Transform.
// Assigning a mesh copies its triangles and builds the shape. Assigning the same mesh again after
// its vertices moved (a re-baked pose) refits the shape in place when the triangles are the same,
// and rebuilds it when they are not. A mesh whose indices are out of range is refused with an
// error and gives no shape.
#include <memory>

#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"  // how a Ref<Mesh> loads

namespace Engine {

class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    Mesh* sharedMesh() const { return mesh_.get(); }
    void SetSharedMesh(Mesh* mesh);

    template <class V>
    void Reflect(V& v) {
        v.Field("sharedMesh", mesh_);
    }

protected:
    bool RefreshShape(const Vector3& scale) override;
    Vector3 normalScale(const Vector3& scale) const override { return scale; }

private:
    struct TriangleShape;
    void Build(Mesh* mesh);
    bool SameTriangles(const Mesh& mesh) const;
    void Refit(const Mesh& mesh);

    Ref<Mesh> mesh_;
    Ref<Mesh> builtFrom_;
    std::unique_ptr<TriangleShape> shape_;
    bool reshaped_ = false;  // since the last Sync
};

}  // namespace Engine
