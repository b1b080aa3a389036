#pragma once
// MeshCollider: a mesh's triangles as a collision shape, placed by the object's Transform.
// Assigning a mesh copies its triangles and builds the shape. Assigning the same mesh again after
// its vertices moved (a re-baked pose) refits the shape in place when the triangles are the same,
// and rebuilds it when they are not. A mesh whose indices are out of range is refused with an
// error and gives no shape.
//
// A mesh is any object with `vertices` (Vector3), `triangles` (three indices a triangle) and a
// name — the render module's Mesh — read through MeshTriangles, so physics needs nothing of
// the drawing module.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"

namespace Engine {

// The triangles of one mesh, borrowed for the call that takes them.
struct MeshTriangles {
    Object* mesh = nullptr;  // which mesh: the same one again refits
    std::string name;        // for error lines
    const std::vector<Vector3>* vertices = nullptr;
    const std::vector<uint32_t>* triangles = nullptr;

    template <class M>
    static MeshTriangles Of(M* mesh) {
        if (!mesh) return {};
        return {mesh, mesh->name(), &mesh->vertices, &mesh->triangles};
    }
};

class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    // The mesh last assigned (null after it is destroyed).
    Object* sharedMesh() const { return mesh_.get(); }
    template <class M>
    void SetSharedMesh(M* mesh) {
        SetTriangles(MeshTriangles::Of(mesh));
    }
    void SetSharedMesh(std::nullptr_t) { SetTriangles({}); }
    void SetTriangles(const MeshTriangles& mesh);

protected:
    bool RefreshShape(const Vector3& scale) override;
    Vector3 normalScale(const Vector3& scale) const override { return scale; }

private:
    struct TriangleShape;
    void Build(const MeshTriangles& mesh);
    bool SameTriangles(const MeshTriangles& mesh) const;
    void Refit(const MeshTriangles& mesh);

    Ref<Object> mesh_;
    std::unique_ptr<TriangleShape> shape_;
    bool reshaped_ = false;  // since the last Sync
};

}  // namespace Engine
