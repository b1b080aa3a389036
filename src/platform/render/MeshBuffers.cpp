/*
 * Checks flat vertex arrays and keeps them on the GPU as one vertex array object, one buffer per
 * attribute present and an optional index buffer. The attribute number ties everything together:
 * it selects the source array, the rows of the tables below and the GL attribute location. Upload
 * replaces the whole set, after which UpdatePositionsAndNormals can overwrite two buffers in place
 * as long as the counts stay the same. Draw supplies constants for the attributes that were not
 * uploaded. Calls that create, change, draw or delete buffers need the GL context current.
 */
#include "platform/render/MeshBuffers.h"

#include <epoxy/gl.h>

#include <iterator>
#include <utility>

namespace Engine {

namespace {

// Floats per vertex for each attribute. The order must match the names, the constants and the
// switch in Array; a new attribute needs an entry in each.
constexpr int kComponents[] = {3, 3, 2, 4, 1, 4, 4};
constexpr const char* kArrayNames[] = {"positions", "normals",     "uvs",        "colors",
                                       "layers",    "boneIndices", "boneWeights"};
// What the shader reads when an array is absent: a normal pointing up, white as the colour, layer
// 0 and zero bone weights. The first row only keeps the numbering, as positions are never replaced
// by a constant.
constexpr float kConstants[][4] = {{0, 0, 0, 1}, {0, 1, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 1},
                                   {0, 0, 0, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}};

const std::vector<float>& Array(const VertexData& data, int attribute) {
    switch (attribute) {
        case 1:
            return data.normals;
        case 2:
            return data.uvs;
        case 3:
            return data.colors;
        case 4:
            return data.layers;
        case 5:
            return data.boneIndices;
        case 6:
            return data.boneWeights;
        default:
            return data.positions;
    }
}

}  // namespace

// Positions are checked first because their count is the measure for everything after. The first
// fault found ends the check, and error may be null.
bool ValidateVertexData(const VertexData& data, std::string* error) {
    auto fail = [&](std::string text) {
        if (error) *error = std::move(text);
        return false;
    };
    if (data.positions.size() % 3 != 0)
        return fail("positions hold " + std::to_string(data.positions.size()) +
                    " floats, not a multiple of 3");
    const size_t vertices = data.positions.size() / 3;
    // Both counts are later held as int and passed to GL as signed sizes, hence this limit and the
    // one on indices.
    if (vertices > size_t(INT32_MAX)) return fail("too many vertices");
    for (int attribute = 1; attribute < int(std::size(kComponents)); ++attribute) {
        const size_t size = Array(data, attribute).size();
        // An attribute is either absent or complete: 4 vertices need exactly 8 uv floats, and 6
        // are refused.
        if (size != 0 && size != vertices * kComponents[attribute])
            return fail(std::string(kArrayNames[attribute]) + " hold " + std::to_string(size) +
                        " floats, expected " + std::to_string(vertices * kComponents[attribute]) +
                        " for " + std::to_string(vertices) + " vertices");
    }
    if (data.indices.size() % 3 != 0)
        return fail("indices hold " + std::to_string(data.indices.size()) +
                    " entries, not whole triangles");
    if (data.indices.size() > size_t(INT32_MAX)) return fail("too many indices");
    // GL would read outside the buffers for an index past the end. With no vertices at all, even
    // index 0 is refused.
    for (size_t i = 0; i < data.indices.size(); ++i)
        if (data.indices[i] >= vertices)
            return fail("index " + std::to_string(i) + " is " + std::to_string(data.indices[i]) +
                        ", past the last of " + std::to_string(vertices) + " vertices");
    // Without indices each run of three vertices is one triangle, so 4 vertices are refused while
    // 0 or 6 pass.
    if (data.indices.empty() && vertices % 3 != 0)
        return fail("without indices the vertices must form whole triangles");
    return true;
}

// The bytes a full Upload sends. A quad with positions, normals and uvs has 4 * 8 floats and 6
// indices: 128 + 24 = 152.
std::size_t ByteCount(const VertexData& data) {
    std::size_t floats = 0;
    for (int attribute = 0; attribute < int(std::size(kComponents)); ++attribute)
        floats += Array(data, attribute).size();
    return floats * sizeof(float) + data.indices.size() * sizeof(uint32_t);
}

MeshBuffers::~MeshBuffers() {
    Release();
}

MeshBuffers::MeshBuffers(MeshBuffers&& other) noexcept {
    *this = std::move(other);
}

MeshBuffers& MeshBuffers::operator=(MeshBuffers&& other) noexcept {
    // Without this test, a self-move would delete the buffers it is about to keep.
    if (this == &other) return *this;
    Release();
    // Each name is swapped for 0, so only one object owns it and the source's destructor deletes
    // nothing.
    _vao = std::exchange(other._vao, 0);
    for (int i = 0; i < kAttributeCount; ++i) {
        _buffers[i] = std::exchange(other._buffers[i], 0);
        _hasAttribute[i] = std::exchange(other._hasAttribute[i], false);
    }
    _indexBuffer = std::exchange(other._indexBuffer, 0);
    _vertexCount = std::exchange(other._vertexCount, 0);
    _indexCount = std::exchange(other._indexCount, 0);
    return *this;
}

bool MeshBuffers::Upload(const VertexData& data, std::string* error) {
    // Validation comes before Release, so refused data leaves the current buffers as they were.
    if (!ValidateVertexData(data, error)) return false;
    Release();
    _vertexCount = int(data.positions.size() / 3);
    _indexCount = int(data.indices.size());
    // An empty mesh is a success with no GL objects; Draw then returns at once.
    if (_vertexCount == 0) return true;

    glGenVertexArrays(1, &_vao);
    // Bound before the loop because the attribute setup and the index buffer binding are recorded
    // in the bound vertex array.
    glBindVertexArray(_vao);
    for (int attribute = 0; attribute < kAttributeCount; ++attribute) {
        const std::vector<float>& values = Array(data, attribute);
        _hasAttribute[attribute] = !values.empty();
        if (values.empty()) {
            glDisableVertexAttribArray(attribute);
            continue;
        }
        glGenBuffers(1, &_buffers[attribute]);
        glBindBuffer(GL_ARRAY_BUFFER, _buffers[attribute]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(values.size() * sizeof(float)), values.data(),
                     GL_STATIC_DRAW);
        // Takes its data from the buffer bound to GL_ARRAY_BUFFER at this moment, so the bind
        // above must come first. Stride 0 means tightly packed.
        glVertexAttribPointer(attribute, kComponents[attribute], GL_FLOAT, GL_FALSE, 0, nullptr);
        glEnableVertexAttribArray(attribute);
    }
    if (_indexCount > 0) {
        glGenBuffers(1, &_indexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
    }
    // The vertex array is unbound first and the index buffer is not unbound by hand: doing that
    // while the vertex array is bound would erase its index binding.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

bool MeshBuffers::UpdatePositionsAndNormals(const std::vector<float>& positions,
                                            const std::vector<float>& normals) {
    // The new data must fit the existing storage exactly: 100 vertices need 300 position floats,
    // and 300 normal floats if normals were uploaded or none if they were not. Otherwise nothing
    // is written and the caller must do a full Upload.
    if (_vertexCount == 0 || positions.size() != size_t(_vertexCount) * 3 ||
        normals.size() != (_hasAttribute[kNormal] ? positions.size() : 0))
        return false;
    glBindBuffer(GL_ARRAY_BUFFER, _buffers[kPosition]);
    // Overwrites the buffer's contents without replacing the buffer, so the vertex array's setup
    // stays valid.
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(positions.size() * sizeof(float)),
                    positions.data());
    if (!normals.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, _buffers[kNormal]);
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(normals.size() * sizeof(float)),
                        normals.data());
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

void MeshBuffers::Draw() const {
    if (_vertexCount == 0) return;
    // Constant attribute values are context state, not vertex-array state: set them per draw.
    for (int attribute = 1; attribute < kAttributeCount; ++attribute)
        if (!_hasAttribute[attribute]) glVertexAttrib4fv(attribute, kConstants[attribute]);
    glBindVertexArray(_vao);
    // The null pointer is an offset of 0 into the index buffer recorded in the vertex array.
    if (_indexCount > 0)
        glDrawElements(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr);
    else
        glDrawArrays(GL_TRIANGLES, 0, _vertexCount);
    glBindVertexArray(0);
}

// Names and counts return to zero, so a second call deletes nothing and Draw does nothing until
// the next Upload.
void MeshBuffers::Release() {
    if (_vao) glDeleteVertexArrays(1, &_vao);
    for (unsigned& buffer : _buffers)
        if (buffer) glDeleteBuffers(1, &buffer);
    if (_indexBuffer) glDeleteBuffers(1, &_indexBuffer);
    _vao = _indexBuffer = 0;
    for (int i = 0; i < kAttributeCount; ++i) {
        _buffers[i] = 0;
        _hasAttribute[i] = false;
    }
    _vertexCount = _indexCount = 0;
}

}  // namespace Engine
