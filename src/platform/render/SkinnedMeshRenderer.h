#pragma once
// SkinnedMeshRenderer: draws a mesh deformed by bones. Each vertex follows up to four bones
// (the mesh's boneWeights) from the pose of the mesh's bind poses. The GPU skins what is drawn:
// the mesh is uploaded once with its weights and each frame sends only the bone matrices. The
// CPU poses the mesh only when asked — BakeMesh, bounds(), a shader that cannot skin, or a mesh
// weighted to more bones than BuiltinShaders::kMaxBones — and only again once the pose or the
// mesh (its version) changed, so both paths give the same pose.
#include <cstdint>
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
    const std::vector<Matrix4x4>* skinPalette() const override {
        return gpuSkinned_ ? &palette_ : nullptr;
    }
    Mesh* PosedOnCpu() override;

private:
    // Each bone's skin matrix — a bind-pose vertex to where the bone now puts it, in this
    // renderer's space — and whether the bone is there to move anything.
    void Skin(std::vector<Matrix4x4>* skin, std::vector<bool>* live) const;
    // posed_ at the current pose, posed again only when the pose or the mesh changed.
    const Mesh& CurrentPose() const;
    void Pose(const Mesh& mesh, const std::vector<Matrix4x4>& skin, const std::vector<bool>& live,
              Mesh* into) const;

    // What the mesh's weights ask of the bones, found again when the mesh changes.
    struct Weights {
        int meshId = 0;
        std::uint64_t version = 0;
        bool skinned = false;       // one weight a vertex
        int highestBone = -1;       // the highest index weighted
        bool negativeBone = false;  // an index below 0 weighted
        std::vector<bool> used;     // by index, weighted by some vertex
    };
    const Weights& MeshWeights() const;
    void WarnBadBone() const;

    mutable Mesh posed_;
    mutable std::vector<Matrix4x4> posedSkin_;
    mutable std::vector<bool> posedLive_;
    mutable int posedMeshId_ = 0;
    mutable std::uint64_t posedVersion_ = 0;
    mutable Weights weights_;
    std::vector<Matrix4x4> palette_;
    bool gpuSkinned_ = false;
    mutable bool warnedBadBone_ = false;
};

}  // namespace Engine
