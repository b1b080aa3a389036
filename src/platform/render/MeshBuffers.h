#pragma once
// MeshBuffers: one mesh on the GPU, a vertex array with a buffer per attribute and an index
// buffer, uploaded from plain arrays. Needs a current GL context; released with the object.
//
// Attribute locations: 0 position (xyz), 1 normal (xyz), 2 uv, 3 colour (rgba), 4 colour layer
// (one float), 5 bone indices and 6 bone weights (four floats each, for skinning on the GPU).
// An array left empty reads as a constant: normal (0, 1, 0), uv (0, 0), colour white, layer 0,
// bones 0 weighing nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

struct VertexData {
    std::vector<float> positions;    // xyz per vertex
    std::vector<float> normals;      // xyz, empty or one per vertex
    std::vector<float> uvs;          // uv, empty or one per vertex
    std::vector<float> colors;       // rgba, empty or one per vertex
    std::vector<float> layers;       // colour layer id, empty or one per vertex
    std::vector<float> boneIndices;  // four per vertex, or empty
    std::vector<float> boneWeights;  // four per vertex, or empty
    std::vector<uint32_t> indices;   // triangles; empty draws the vertices in order
};

class MeshBuffers {
public:
    MeshBuffers() = default;
    ~MeshBuffers();
    MeshBuffers(const MeshBuffers&) = delete;
    MeshBuffers& operator=(const MeshBuffers&) = delete;
    MeshBuffers(MeshBuffers&& other) noexcept;
    MeshBuffers& operator=(MeshBuffers&& other) noexcept;

    // Replaces what was uploaded before. False, with nothing uploaded, when the arrays disagree
    // in length or an index points past the last vertex.
    bool Upload(const VertexData& data, std::string* error = nullptr);
    // Replaces the positions and the normals, in place, for a mesh whose pose moved. False, with
    // nothing changed, unless both match what was uploaded in length (no normals: none before).
    bool UpdatePositionsAndNormals(const std::vector<float>& positions,
                                   const std::vector<float>& normals);
    // Draws triangles with the program in use; nothing when empty.
    void Draw() const;
    void Release();

    int vertexCount() const { return _vertexCount; }
    int indexCount() const { return _indexCount; }
    bool empty() const { return _vertexCount == 0; }

private:
    enum { kPosition, kNormal, kUv, kColor, kLayer, kBoneIndices, kBoneWeights, kAttributeCount };

    unsigned _vao = 0;
    unsigned _buffers[kAttributeCount] = {};
    unsigned _indexBuffer = 0;
    bool _hasAttribute[kAttributeCount] = {};
    int _vertexCount = 0, _indexCount = 0;
};

// Checks that the arrays form a mesh; the reason in *error otherwise.
bool ValidateVertexData(const VertexData& data, std::string* error);
// The bytes the arrays take on the GPU.
std::size_t ByteCount(const VertexData& data);

}  // namespace Engine
