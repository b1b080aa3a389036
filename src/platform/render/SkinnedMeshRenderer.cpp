/*
 * Blends bone matrices into vertex positions, either as a palette for the GPU or by posing a mesh
 * on the CPU. PrepareDraw chooses: a mesh without usable weights is returned as it is, one whose
 * bone indices fit fills palette_, and the rest go through PosedOnCpu. Skin supplies the matrices
 * for both ways. CurrentPose keeps the CPU result in posed_ beside the inputs it came from, and
 * bounds, BakeMesh and PosedOnCpu share it.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/render/BuiltinShaders.h"

namespace Engine {

namespace {

void AddScaled(Matrix4x4& sum, const Matrix4x4& m, float w) {
    for (int i = 0; i < 16; ++i)
        sum.m[i] += m.m[i] * w;
}

// Equal to within float rounding: moving a whole character recomputes its bones' matrices in
// its own space with a last-bit difference, which is no new pose.
bool SameMatrices(const std::vector<Matrix4x4>& a, const std::vector<Matrix4x4>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        for (int k = 0; k < 16; ++k) {
            const float x = a[i].m[k], y = b[i].m[k];
            // The tolerance grows with the value: 1e-6 at 0, 1e-4 at 99. Written as a negated <=
            // so that a NaN counts as a difference.
            if (!(std::fabs(x - y) <= 1e-6f * (1 + std::fabs(x)))) return false;
        }
    return true;
}

}  // namespace

bool SkinnedMeshRenderer::BakeMesh(Mesh* into) const {
    const Mesh* source = sharedMesh.get();
    if (!source || !into) {
        Debug::LogError("SkinnedMeshRenderer \"" + gameObject()->name() + "\": BakeMesh needs " +
                        (source ? "a mesh to bake into" : "a sharedMesh"));
        return false;
    }
    const Mesh& posed = CurrentPose();
    into->vertices = posed.vertices;
    into->normals = posed.normals;
    if (into != source) {
        // boneWeights and bindposes are left out: these vertices are already posed, and weights
        // would deform them a second time.
        into->uv = source->uv;
        into->colors = source->colors;
        into->layerIds = source->layerIds;
        if (into->triangles != source->triangles) into->triangles = source->triangles;
    }
    into->SetBounds(posed.bounds());
    into->MarkChanged();
    return true;
}

// The product in the loop reads right to left: mesh space to the bone's space at binding, to the
// world, to this renderer's space. With the renderer at the origin, a bone bound at x = 2 and now
// at x = 5 takes a vertex from 3 to 1 to 6.
void SkinnedMeshRenderer::Skin(std::vector<Matrix4x4>* skin, std::vector<bool>* live) const {
    const Matrix4x4 toLocal = transform()->worldToLocalMatrix();
    const size_t bindposes = sharedMesh ? sharedMesh->bindposes.size() : 0;
    skin->assign(bones.size(), Matrix4x4::identity());
    live->assign(bones.size(), false);
    for (size_t b = 0; b < bones.size(); ++b) {
        if (!bones[b] || b >= bindposes) continue;
        (*skin)[b] = toLocal * bones[b]->localToWorldMatrix() * sharedMesh->bindposes[b];
        (*live)[b] = true;
    }
}

const Mesh& SkinnedMeshRenderer::CurrentPose() const {
    std::vector<Matrix4x4> skin;
    std::vector<bool> live;
    Skin(&skin, &live);
    const Mesh& mesh = *sharedMesh;
    // The live flags are compared too, because a missing bone's identity matrix can equal that of
    // a present bone at rest.
    if (mesh.GetInstanceID() == posedMeshId_ && mesh.version() == posedVersion_ &&
        live == posedLive_ && SameMatrices(skin, posedSkin_))
        return posed_;
    Pose(mesh, skin, live, &posed_);
    posed_.MarkChanged();
    // Stored only when the mesh is posed again, so later matrices are measured against the pose
    // posed_ really holds and tiny differences cannot add up unseen.
    posedSkin_ = std::move(skin);
    posedLive_ = std::move(live);
    posedMeshId_ = mesh.GetInstanceID();
    posedVersion_ = mesh.version();
    return posed_;
}

void SkinnedMeshRenderer::Pose(const Mesh& mesh, const std::vector<Matrix4x4>& skin,
                               const std::vector<bool>& live, Mesh* into) const {
    const Mesh* source = &mesh;
    const size_t n = source->vertices.size();
    const bool skinned = source->boneWeights.size() == n;
    into->vertices.resize(n);
    into->normals.resize(source->normals.size() == n ? n : 0);
    bool badBone = false;
    for (size_t i = 0; i < n; ++i) {
        const Vector3& p = source->vertices[i];
        if (!skinned) {
            into->vertices[i] = p;
            if (!into->normals.empty()) into->normals[i] = source->normals[i];
            continue;
        }
        const BoneWeight& w = source->boneWeights[i];
        Matrix4x4 m = Matrix4x4::zero();
        float total = 0;
        for (int k = 0; k < 4; ++k) {
            // Skipped before its index is looked at, so an unused slot may hold any index.
            if (w.weight[k] == 0) continue;
            const int b = w.boneIndex[k];
            if (b < 0 || size_t(b) >= bones.size() || !live[size_t(b)]) {
                badBone = true;
                continue;
            }
            AddScaled(m, skin[size_t(b)], w.weight[k]);
            total += w.weight[k];
        }
        // With no bone to follow, the zero matrix would collapse the vertex to the origin.
        if (total <= 0) m = Matrix4x4::identity();
        into->vertices[i] = m.MultiplyPoint3x4(p);
        if (!into->normals.empty())
            into->normals[i] = m.MultiplyVector(source->normals[i]).normalized();
    }
    if (badBone) WarnBadBone();
    into->RecalculateBounds();
}

void SkinnedMeshRenderer::WarnBadBone() const {
    if (warnedBadBone_) return;
    warnedBadBone_ = true;
    Debug::LogError("SkinnedMeshRenderer \"" + gameObject()->name() +
                    "\": a vertex is weighted to a missing bone; it stays in its bind pose");
}

const SkinnedMeshRenderer::Weights& SkinnedMeshRenderer::MeshWeights() const {
    const Mesh& mesh = *sharedMesh;
    if (weights_.meshId == mesh.GetInstanceID() && weights_.version == mesh.version())
        return weights_;
    Weights w;
    w.meshId = mesh.GetInstanceID();
    w.version = mesh.version();
    // A mesh without vertices has matching sizes, 0 and 0, hence the separate test for empty.
    w.skinned = !mesh.boneWeights.empty() && mesh.boneWeights.size() == mesh.vertices.size();
    if (w.skinned)
        for (const BoneWeight& v : mesh.boneWeights)
            for (int k = 0; k < 4; ++k) {
                if (v.weight[k] == 0) continue;
                const int b = v.boneIndex[k];
                if (b < 0) {
                    w.negativeBone = true;
                    continue;
                }
                // Keeps used.size() at highestBone + 1: index 5 after 2 grows it from 3 to 6
                // entries, with 3 and 4 unused.
                if (b > w.highestBone) {
                    w.highestBone = b;
                    w.used.resize(size_t(b) + 1, false);
                }
                w.used[size_t(b)] = true;
            }
    weights_ = std::move(w);
    return weights_;
}

Bounds SkinnedMeshRenderer::bounds() const {
    if (!sharedMesh) return Bounds(transform()->position(), Vector3());
    return CurrentPose().bounds().Transformed(transform()->localToWorldMatrix());
}

Mesh* SkinnedMeshRenderer::PrepareDraw(Matrix4x4* model) {
    // Cleared before the early returns, so that skinPalette() does not hand out an earlier draw's
    // matrices.
    gpuSkinned_ = false;
    if (!sharedMesh) return nullptr;
    *model = transform()->localToWorldMatrix();
    const Weights& weights = MeshWeights();
    if (!weights.skinned) return sharedMesh.get();
    // highestBone is an index, so the palette needs one entry more; an index equal to kMaxBones is
    // the first that does not fit.
    if (weights.highestBone >= BuiltinShaders::kMaxBones) return PosedOnCpu();

    std::vector<Matrix4x4> skin;
    std::vector<bool> live;
    Skin(&skin, &live);
    // A weighted bone that is missing adds nothing, as on the CPU.
    palette_.assign(size_t(weights.highestBone + 1), Matrix4x4::zero());
    bool badBone = weights.negativeBone;
    for (size_t b = 0; b < palette_.size(); ++b) {
        if (b < live.size() && live[b])
            palette_[b] = skin[b];
        else if (weights.used[b])
            badBone = true;
    }
    if (badBone) WarnBadBone();
    gpuSkinned_ = true;
    return sharedMesh.get();
}

Mesh* SkinnedMeshRenderer::PosedOnCpu() {
    if (!sharedMesh) return nullptr;
    if (posed_.name().empty()) posed_.SetName(gameObject()->name() + " (posed)");
    CurrentPose();
    posed_.SetDrawBase(sharedMesh.get());
    return &posed_;
}

}  // namespace Engine
