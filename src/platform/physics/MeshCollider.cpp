/*
 * Turns a borrowed mesh into a Bullet triangle tree over the collider's own copy of its data.
 * SetTriangles either refits that tree in place, when the mesh and its indices are unchanged, or
 * builds a new one after checking the indices. Both paths set reshaped_, which the next Sync reads
 * through RefreshShape to update the world. Scale is applied by a wrapper around the tree, so
 * scaling the object leaves the triangles alone.
 */
#include "platform/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BulletWorld.h"

namespace Engine {

namespace {
// Bullet's own refit then sweeps every triangle six times again for the box; the box of the new
// vertices is known already.
struct RefittableTree : btBvhTriangleMeshShape {
    using btBvhTriangleMeshShape::btBvhTriangleMeshShape;
    void Refit(const btVector3& min, const btVector3& max) {
        getOptimizedBvh()->refit(m_meshInterface, min, max);
        const btVector3 margin(getMargin(), getMargin(), getMargin());
        // World boxes are derived from this cached local box, which would otherwise still enclose
        // the old vertices.
        m_localAabbMin = min - margin;
        m_localAabbMax = max + margin;
    }
};
}  // namespace

// Bullet reads the triangles from these arrays, so they are the collider's own copy.
struct MeshCollider::TriangleShape {
    // Members are destroyed last to first, so each Bullet object goes before the data it points
    // to: scaled, tree, arrays, then the vectors.
    std::vector<float> positions;
    std::vector<uint32_t> indices;  // read by Bullet as int
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
    std::unique_ptr<RefittableTree> tree;
    std::unique_ptr<btScaledBvhTriangleMeshShape> scaled;
};

namespace {
void CopyPositions(const MeshTriangles& mesh, std::vector<float>& out, btVector3& min,
                   btVector3& max) {
    const size_t count = mesh.vertices->size();
    // In a refit the count is unchanged, so the buffer stays where Bullet's stored pointer expects
    // it.
    out.resize(count * 3);
    float* to = out.data();
    const Vector3* from = mesh.vertices->data();
    // The box starts inside out so that the first vertex sets both corners. Callers bring at least
    // one vertex, as a shape has at least one valid index.
    Vector3 lo{INFINITY, INFINITY, INFINITY}, hi = -lo;
    for (size_t i = 0; i < count; ++i, to += 3) {
        const Vector3 v = from[i];
        to[0] = v.x;
        to[1] = v.y;
        to[2] = v.z;
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    min = ToBullet(lo);
    max = ToBullet(hi);
}

// Bullet divides by the scale; a flattened axis keeps a sliver of thickness instead.
btVector3 SafeScale(const Vector3& s) {
    // The sign survives, so a mirrored axis stays mirrored: 0 becomes 1e-6, -1e-7 becomes -1e-6,
    // and 0.5 stays.
    auto safe = [](float v) { return std::fabs(v) < 1e-6f ? (v < 0 ? -1e-6f : 1e-6f) : v; };
    return {safe(s.x), safe(s.y), safe(s.z)};
}
}  // namespace

MeshCollider::MeshCollider() = default;

MeshCollider::~MeshCollider() {
    // Detach while the TriangleShape is still alive.
    SetShape(nullptr);
}

void MeshCollider::SetTriangles(const MeshTriangles& mesh) {
    if (mesh.mesh && shape_ && mesh_ == mesh.mesh && SameTriangles(mesh))
        Refit(mesh);
    else
        Build(mesh);
    // Remembered even when Build refused the mesh; with no shape_, assigning it again goes back to
    // Build.
    mesh_ = mesh.mesh;
}

bool MeshCollider::SameTriangles(const MeshTriangles& mesh) const {
    // Equal counts and indices mean Build's range checks still hold, so Refit skips them. Eight
    // vertices match 24 stored floats.
    return mesh.vertices->size() * 3 == shape_->positions.size() &&
           *mesh.triangles == shape_->indices;
}

void MeshCollider::Refit(const MeshTriangles& mesh) {
    btVector3 min, max;
    CopyPositions(mesh, shape_->positions, min, max);
    shape_->tree->Refit(min, max);
    // The shape stays attached and the Transform may not have moved, so only this flag tells Sync
    // to update the world's box.
    reshaped_ = true;
}

void MeshCollider::Build(const MeshTriangles& mesh) {
    // The collision object lets go before the old shape is freed. Each early return below then
    // leaves the collider without a shape.
    SetShape(nullptr);
    shape_.reset();
    reshaped_ = true;
    if (!mesh.mesh) return;
    const size_t vertexCount = mesh.vertices->size();
    const std::vector<uint32_t>& triangles = *mesh.triangles;
    if (triangles.size() % 3 != 0) {
        Debug::LogError("MeshCollider on \"" + gameObject()->name() + "\": mesh \"" + mesh.name +
                        "\" has " + std::to_string(triangles.size()) +
                        " indices, not a whole number of triangles");
        return;
    }
    // Bullet uses indices to address the positions directly, so one bad index refuses the whole
    // mesh: with 8 vertices, 7 is the last valid one.
    for (uint32_t index : triangles) {
        if (index >= vertexCount) {
            Debug::LogError("MeshCollider on \"" + gameObject()->name() + "\": mesh \"" +
                            mesh.name + "\" has triangle index " + std::to_string(index) +
                            " out of range (" + std::to_string(vertexCount) + " vertices)");
            return;
        }
    }
    if (triangles.empty()) return;

    auto shape = std::make_unique<TriangleShape>();
    btVector3 min, max;
    CopyPositions(mesh, shape->positions, min, max);
    shape->indices.assign(triangles.begin(), triangles.end());
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(triangles.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(shape->indices.data());
    // The index stride runs from triangle to triangle, not index to index: three 4-byte indices,
    // 12 bytes.
    part.m_triangleIndexStride = 3 * sizeof(uint32_t);
    part.m_numVertices = static_cast<int>(vertexCount);
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(shape->positions.data());
    part.m_vertexStride = 3 * sizeof(float);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    shape->arrays = std::make_unique<btTriangleIndexVertexArray>();
    shape->arrays->addIndexedMesh(part, PHY_INTEGER);
    // Quantized trees are the ones Bullet can refit when the vertices move.
    shape->tree = std::make_unique<RefittableTree>(shape->arrays.get(), true, true);
    shape->scaled =
        std::make_unique<btScaledBvhTriangleMeshShape>(shape->tree.get(), btVector3(1, 1, 1));
    SetShape(shape->scaled.get());
    // Moving the pointer leaves the TriangleShape at its address, so the pointers handed to Bullet
    // stay good.
    shape_ = std::move(shape);
}

bool MeshCollider::RefreshShape(const Vector3& scale) {
    // Read and cleared together, so a build or refit is reported once, including one that ended
    // with no shape.
    bool changed = reshaped_;
    reshaped_ = false;
    if (shape_) {
        const btVector3 s = SafeScale(scale);
        if (shape_->scaled->getLocalScaling() != s) {
            shape_->scaled->setLocalScaling(s);
            changed = true;
        }
    }
    return changed;
}

}  // namespace Engine
