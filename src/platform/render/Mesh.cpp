/*
 * Builds and edits triangle meshes in ordinary arrays and sends them to the GPU only when they are
 * drawn. Draw calls Upload, which does nothing while the mesh and its draw base are unchanged,
 * sends positions and normals alone for a new pose, and otherwise flattens every array into a
 * VertexData for MeshBuffers to check and store. Code that edits the public arrays directly must
 * call MarkChanged, or the GPU keeps the old copy. Refused data is remembered, so it is neither
 * retried nor reported again on every frame.
 */
#include "platform/render/Mesh.h"

#include <cmath>

#include "platform/core/Debug.h"
#include "platform/math/Mathf.h"
#include "platform/render/MeshBuffers.h"
#include "platform/render/RenderStats.h"

namespace Engine {

Mesh::Mesh() = default;
Mesh::~Mesh() = default;

// Covers all vertices, whether or not a triangle uses them. The bounds are not part of the GPU
// data, so no upload is requested.
void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from the first vertex rather than zero keeps the origin out of the box when the
    // mesh lies away from it.
    Vector3 lo = vertices[0], hi = vertices[0];
    for (const Vector3& v : vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
}

// Sums the face normals at each vertex and normalizes at the end. The cross product's length is
// twice the triangle's area, so larger faces pull harder on a shared vertex. Vertices that share a
// position but not an index are not blended, which keeps hard edges hard.
void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3());
    // Written as i + 2 < size so that an empty list does not underflow and a trailing partial
    // triangle is ignored.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // Clockwise front faces in our left-handed space.
        const Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals)
        n = n.normalized();
    MarkChanged();
}

namespace {

// Appends four vertices of its own and two triangles. Quads share no vertices, so the cube ends up
// with 24 and each face keeps a flat normal.
void AddQuad(Mesh& m, Vector3 origin, Vector3 du, Vector3 dv, Vector3 normal) {
    const auto base = static_cast<uint32_t>(m.vertices.size());
    const Vector3 corners[4] = {origin, origin + du, origin + du + dv, origin + dv};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        m.vertices.push_back(corners[i]);
        m.normals.push_back(normal);
        m.uv.push_back(uvs[i]);
    }
    // Wound so that Cross(b - a, c - a) points along `normal`.
    const bool flip = Vector3::Dot(Vector3::Cross(du, dv), normal) < 0;
    if (flip)
        m.triangles.insert(m.triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    else
        m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Lays out (rings + 1) * (segments + 1) vertices from the top pole down; 32 by 48 gives 33 * 49 =
// 1617. The last column repeats the first column's positions with u = 1 instead of 0, so the
// texture does not run backwards across the seam.
void BuildSphere(Mesh& m, int rings, int segments) {
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / rings;
        const float theta = v * Mathf::PI;
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / segments;
            const float phi = u * 2 * Mathf::PI;
            const Vector3 n(std::sin(theta) * std::sin(phi), std::cos(theta),
                            std::sin(theta) * std::cos(phi));
            m.vertices.push_back(n * 0.5f);
            m.normals.push_back(n);
            m.uv.push_back({u, 1 - v});
        }
    }
    const int stride = segments + 1;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // Rows are segments + 1 apart: with 48 segments the first cell has a = 0, b = 1, c =
            // 49, d = 50. At each pole a cell's two pole vertices coincide, so one of its
            // triangles has practically no area.
            const auto a = static_cast<uint32_t>(r * stride + s), b = a + 1;
            const auto c = static_cast<uint32_t>((r + 1) * stride + s), d = c + 1;
            m.triangles.insert(m.triangles.end(), {a, b, c, b, d, c});
        }
}

// A fan around vertex 0. The rim holds segments + 1 vertices, the last on top of the first, so the
// final triangle of 64 is {0, 64, 65} and needs no wrap-around.
void BuildDisc(Mesh& m, int segments) {
    m.vertices.push_back({0, 0, 0});
    m.normals.push_back(Vector3::up());
    m.uv.push_back({0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        const float a = static_cast<float>(s) / segments * 2 * Mathf::PI;
        m.vertices.push_back({0.5f * std::sin(a), 0, 0.5f * std::cos(a)});
        m.normals.push_back(Vector3::up());
        m.uv.push_back({0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    for (int s = 0; s < segments; ++s)
        m.triangles.insert(m.triangles.end(),
                           {0u, static_cast<uint32_t>(s + 1), static_cast<uint32_t>(s + 2)});
}

}  // namespace

std::unique_ptr<Mesh> Mesh::Create(Primitive primitive) {
    auto m = std::make_unique<Mesh>();
    switch (primitive) {
        case Primitive::Sphere:
            BuildSphere(*m, 32, 48);
            break;
        case Primitive::SmallSphere:
            BuildSphere(*m, 12, 16);
            break;
        case Primitive::Disc:
            BuildDisc(*m, 64);
            break;
        case Primitive::Plane:
            AddQuad(*m, {-5, 0, -5}, {10, 0, 0}, {0, 0, 10}, Vector3::up());
            break;
        case Primitive::Cube: {
            const float h = 0.5f;
            AddQuad(*m, {-h, -h, -h}, {1, 0, 0}, {0, 1, 0}, Vector3::back());
            AddQuad(*m, {h, -h, h}, {-1, 0, 0}, {0, 1, 0}, Vector3::forward());
            AddQuad(*m, {-h, -h, h}, {0, 0, -1}, {0, 1, 0}, Vector3::left());
            AddQuad(*m, {h, -h, -h}, {0, 0, 1}, {0, 1, 0}, Vector3::right());
            AddQuad(*m, {-h, h, -h}, {1, 0, 0}, {0, 0, 1}, Vector3::up());
            AddQuad(*m, {-h, -h, h}, {1, 0, 0}, {0, 0, -1}, Vector3::down());
            break;
        }
    }
    // The builders fill only the arrays, so the bounds are taken here for every shape. A new mesh
    // starts dirty and needs no MarkChanged.
    m->RecalculateBounds();
    return m;
}

namespace {

// Packs x, y, z without gaps, the layout MeshBuffers declares to GL.
std::vector<float> Flat(const std::vector<Vector3>& values) {
    std::vector<float> out;
    out.reserve(values.size() * 3);
    for (const Vector3& v : values)
        out.insert(out.end(), {v.x, v.y, v.z});
    return out;
}

// Bone indices and weights for skinning on the GPU. A slot weighted to a negative index (no such
// bone) weighs nothing, as the CPU pose skips it.
void AddBones(const Mesh& mesh, VertexData* data) {
    // A weight array of the wrong length is left out here, and the mesh is then uploaded without
    // bones.
    if (mesh.boneWeights.empty() || mesh.boneWeights.size() != mesh.vertices.size()) return;
    data->boneIndices.reserve(mesh.boneWeights.size() * 4);
    data->boneWeights.reserve(mesh.boneWeights.size() * 4);
    for (const BoneWeight& w : mesh.boneWeights)
        for (int k = 0; k < 4; ++k) {
            // Unweighted slots read bone 0, so that no index runs past the bones uploaded.
            const bool bad = w.boneIndex[k] < 0 || w.weight[k] == 0;
            data->boneIndices.push_back(bad ? 0.0f : float(w.boneIndex[k]));
            data->boneWeights.push_back(bad ? 0.0f : w.weight[k]);
        }
}

// The positions and normals of `moving`, everything else of `mesh`; the bones only when the
// mesh is drawn as it is (a posed copy has been skinned already).
VertexData ToVertexData(const Mesh& mesh, const Mesh& moving) {
    // The two meshes must have matching vertex counts: positions come from one and the per-vertex
    // extras from the other, and a mismatch is refused at validation.
    VertexData data;
    data.positions = Flat(moving.vertices);
    data.normals = Flat(moving.normals);
    for (const Vector2& t : mesh.uv)
        data.uvs.insert(data.uvs.end(), {t.x, t.y});
    for (const Color& c : mesh.colors)
        data.colors.insert(data.colors.end(), {c.r, c.g, c.b, c.a});
    data.layers = mesh.layerIds;
    data.indices = mesh.triangles;
    if (&mesh == &moving) AddBones(mesh, &data);
    return data;
}

VertexData ToVertexData(const Mesh& mesh) {
    return ToVertexData(mesh, mesh);
}

}  // namespace

bool Mesh::SetTriangles(std::vector<uint32_t> indices) {
    // Every index is checked before anything is stored, so a refusal changes nothing. The vertices
    // must therefore be set first.
    for (size_t i = 0; i < indices.size(); ++i)
        if (indices[i] >= vertices.size()) {
            Debug::LogError("Mesh \"" + name() + "\": index " + std::to_string(i) + " is " +
                            std::to_string(indices[i]) + ", past the last of " +
                            std::to_string(vertices.size()) + " vertices");
            return false;
        }
    triangles = std::move(indices);
    MarkChanged();
    return true;
}

bool Mesh::Validate(std::string* error) const {
    // Checked on the source array, because AddBones drops a mismatched one and the flattened data
    // would then pass.
    if (!boneWeights.empty() && boneWeights.size() != vertices.size()) {
        if (error)
            *error = "boneWeights hold " + std::to_string(boneWeights.size()) + " entries for " +
                     std::to_string(vertices.size()) + " vertices";
        return false;
    }
    return ValidateVertexData(ToVertexData(*this), error);
}

bool Mesh::Upload() {
    if (!gpu_) gpu_ = std::make_unique<MeshBuffers>();
    const Mesh* base = drawBase_.get();
    // The base counts as changed when another mesh takes its place or its version moves, for
    // example from 3 to 4 after one MarkChanged.
    const bool baseChanged =
        base && (base->GetInstanceID() != drawnBaseId_ || base->version_ != drawnBaseVersion_);
    if (!dirty_ && !baseChanged) return !refused_;
    // Cleared before the attempt, so a refused mesh waits for the next change instead of being
    // flattened again on each draw.
    dirty_ = false;
    RenderStats& stats = RenderStats::Current();
    // The short path for a new pose: 1000 vertices with normals send 6000 floats, 24000 bytes. If
    // the buffers do not fit the new counts, the update returns false and the full upload below
    // runs.
    if (base && !baseChanged && !refused_) {
        const std::vector<float> positions = Flat(vertices), moved = Flat(normals);
        if (gpu_->UpdatePositionsAndNormals(positions, moved)) {
            stats.vertexBytesSent +=
                std::int64_t((positions.size() + moved.size()) * sizeof(float));
            return true;
        }
    }
    // Recorded even if the upload is then refused, so the same base does not trigger another
    // attempt.
    if (base) {
        drawnBaseId_ = base->GetInstanceID();
        drawnBaseVersion_ = base->version_;
    }
    std::string error;
    const VertexData data = base ? ToVertexData(*base, *this) : ToVertexData(*this);
    refused_ = !gpu_->Upload(data, &error);
    if (!refused_) stats.vertexBytesSent += std::int64_t(ByteCount(data));
    // A mesh re-posed every frame repeats its fault; say it once.
    if (refused_ && error != refusal_) Debug::LogError("Mesh \"" + name() + "\" refused: " + error);
    // A refused upload leaves the previous buffers in place, so they are released here to drop the
    // old geometry.
    if (refused_) gpu_->Release();
    // A success clears the text, so the same fault is logged again if it returns later.
    refusal_ = refused_ ? error : std::string();
    return !refused_;
}

void Mesh::Draw() {
    // Refused and empty meshes issue no GL draw and are not counted.
    if (!Upload() || gpu_->empty()) return;
    gpu_->Draw();
    ++RenderStats::Current().drawCalls;
}

}  // namespace Engine
