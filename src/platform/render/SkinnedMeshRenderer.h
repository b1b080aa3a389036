#pragma once
// SkinnedMeshRenderer: draws a mesh deformed by bones. Each vertex follows up to four bones
// (the mesh's boneWeights) from the pose of the mesh's bind poses; skinning runs on the CPU, so
// the drawn pose, BakeMesh and bounds() always agree. The renderer's own posed copy holds only
// what the pose moves; the rest is drawn from the shared mesh.
#include <vector>

#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"

namespace Engine {

class SkinnedMeshRenderer : public Renderer {
public:
    Ref<Mesh> sharedMesh;
    // bones[i] moves the vertices weighted to bone index i; bindposes[i] is its bind pose.
    std::vector<Ref<Transform>> bones;
    Ref<Transform> rootBone;

    template <class V>
    void Reflect(V& v) {
        v.Field("sharedMesh", sharedMesh);
        v.Field("sharedMaterial", sharedMaterial);
        v.Field("receiveShadows", receiveShadows);
        v.Field("bones", bones);
        v.Field("rootBone", rootBone);
    }

    // The current pose into `into`, in this renderer's local space (its transform places it):
    // positions, normals and bounds skinned, other arrays and triangles copied. False, with an
    // error logged, when there is no mesh or `into` is null.
    bool BakeMesh(Mesh* into) const;

    Bounds bounds() const override;
    Mesh* PrepareDraw(Matrix4x4* model) override;

private:
    // Positions, normals and bounds of the current pose into `into`, in this renderer's space.
    void Pose(const Mesh& mesh, Mesh* into) const;

    mutable Mesh posed_;
    mutable bool warnedBadBone_ = false;
};

}  // namespace Engine
