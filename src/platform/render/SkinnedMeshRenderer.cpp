#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace Engine {

namespace {

void AddScaled(Matrix4x4& sum, const Matrix4x4& m, float w) {
    for (int i = 0; i < 16; ++i)
        sum.m[i] += m.m[i] * w;
}

}  // namespace

bool SkinnedMeshRenderer::BakeMesh(Mesh* into) const {
    const Mesh* source = sharedMesh.get();
    if (!source || !into) {
        Debug::LogError("SkinnedMeshRenderer \"" + gameObject()->name() + "\": BakeMesh needs " +
                        (source ? "a mesh to bake into" : "a sharedMesh"));
        return false;
    }
    Pose(*source, into);
    if (into != source) {
        into->uv = source->uv;
        into->colors = source->colors;
        into->layerIds = source->layerIds;
        if (into->triangles != source->triangles) into->triangles = source->triangles;
    }
    into->MarkChanged();
    return true;
}

void SkinnedMeshRenderer::Pose(const Mesh& mesh, Mesh* into) const {
    const Mesh* source = &mesh;
    // A bone's skin matrix takes a bind-pose vertex to where the bone now puts it, in our space.
    const Matrix4x4 toLocal = transform()->worldToLocalMatrix();
    std::vector<Matrix4x4> skin(bones.size(), Matrix4x4::identity());
    std::vector<bool> live(bones.size(), false);
    for (size_t b = 0; b < bones.size(); ++b) {
        if (!bones[b] || b >= source->bindposes.size()) continue;
        skin[b] = toLocal * bones[b]->localToWorldMatrix() * source->bindposes[b];
        live[b] = true;
    }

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
            if (w.weight[k] == 0) continue;
            const int b = w.boneIndex[k];
            if (b < 0 || size_t(b) >= bones.size() || !live[size_t(b)]) {
                badBone = true;
                continue;
            }
            AddScaled(m, skin[size_t(b)], w.weight[k]);
            total += w.weight[k];
        }
        if (total <= 0) m = Matrix4x4::identity();
        into->vertices[i] = m.MultiplyPoint3x4(p);
        if (!into->normals.empty())
            into->normals[i] = m.MultiplyVector(source->normals[i]).normalized();
    }
    if (badBone && !warnedBadBone_) {
        warnedBadBone_ = true;
        Debug::LogError("SkinnedMeshRenderer \"" + gameObject()->name() +
                        "\": a vertex is weighted to a missing bone; it stays in its bind pose");
    }
    into->RecalculateBounds();
}

Bounds SkinnedMeshRenderer::bounds() const {
    if (!sharedMesh) return Bounds(transform()->position(), Vector3());
    Pose(*sharedMesh, &posed_);
    return posed_.bounds().Transformed(transform()->localToWorldMatrix());
}

Mesh* SkinnedMeshRenderer::PrepareDraw(Matrix4x4* model) {
    if (posed_.name().empty()) posed_.SetName(gameObject()->name() + " (posed)");
    if (!sharedMesh) return nullptr;
    Pose(*sharedMesh, &posed_);
    posed_.SetDrawBase(sharedMesh.get());
    posed_.MarkChanged();
    *model = transform()->localToWorldMatrix();
    return &posed_;
}

}  // namespace Engine
