#pragma once
// Mesh: triangles with per-vertex positions, normals, texture coordinates, colours and colour-layer
// ids, optional skinning data (four bone weights a vertex and a bind pose a bone, uploaded with
// the rest for skinning on the GPU), and the bounds of its positions. The GPU copy is made on first
// draw and again after a change; a mesh whose arrays disagree or whose indices point past the last
// vertex is refused with an error.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Engine {

class MeshBuffers;

// Up to four bones moving one vertex; weights sum to 1 (unused slots weigh 0).
struct BoneWeight {
    int boneIndex[4] = {0, 0, 0, 0};
    float weight[4] = {0, 0, 0, 0};
};

class Mesh : public Object {
public:
    Mesh();
    ~Mesh() override;

    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<uint32_t> triangles;      // three indices a triangle
    std::vector<float> layerIds;          // the colour layer (0–4) of each vertex, or empty
    std::vector<BoneWeight> boneWeights;  // one a vertex, or empty
    std::vector<Matrix4x4> bindposes;     // a bone's world-to-bone matrix at bind time

    // Replaces the triangles; refuses (false, error logged, old ones kept) indices past the end.
    bool SetTriangles(std::vector<uint32_t> indices);
    // Whether the arrays form a mesh; the reason in *error otherwise.
    bool Validate(std::string* error = nullptr) const;

    const Bounds& bounds() const { return bounds_; }
    // For arrays whose bounds are already known (a copy of another mesh's).
    void SetBounds(const Bounds& bounds) { bounds_ = bounds; }
    void RecalculateBounds();
    void RecalculateNormals();
    // Call after editing the arrays so the next draw uploads them.
    void MarkChanged() {
        dirty_ = true;
        ++version_;
    }
    // Counts MarkChanged calls: what was computed from the arrays at one version still holds.
    std::uint64_t version() const { return version_; }

    // For the posed copy of a skinned mesh, which holds only what the pose moves (vertices,
    // normals, bounds): drawn with a base, every other array and the triangles are the base's,
    // and a change of pose sends only positions and normals again. Null: the mesh's own arrays.
    void SetDrawBase(Mesh* base) { drawBase_ = base; }

    // Built-in shapes, centred on the origin: a unit sphere (diameter 1), a unit cube, a 10×10
    // plane facing up, and a disc of diameter 1 facing up. SmallSphere is the sphere with an
    // eighth of the vertices, for what is only ever seen a few dozen pixels across (petals,
    // stars): the GPU shades every vertex, however small the sphere is on screen.
    enum class Primitive { Sphere, Cube, Plane, Disc, SmallSphere };
    static std::unique_ptr<Mesh> Create(Primitive primitive);

    // Binds and draws; uploads first if needed. GL context required.
    void Draw();

private:
    // Sends what changed since the last draw; false when the mesh is refused.
    bool Upload();

    Bounds bounds_;
    bool dirty_ = true;
    std::uint64_t version_ = 0;  // counts changes, for the meshes drawn over this one
    Ref<Mesh> drawBase_;
    int drawnBaseId_ = 0;  // the base and its version at the last full upload
    std::uint64_t drawnBaseVersion_ = 0;
    bool refused_ = false;
    std::string refusal_;
    std::unique_ptr<MeshBuffers> gpu_;
};

}  // namespace Engine
