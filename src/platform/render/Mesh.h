#pragma once
// Mesh: triangles with per-vertex positions, normals, texture coordinates and colours, and the
// bounds of its positions. The GPU copy is made on first draw and again after a change.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Engine {

class MeshBuffers;

class Mesh : public Object {
public:
    Mesh();
    ~Mesh() override;

    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<uint32_t> triangles;  // three indices a triangle

    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    void RecalculateNormals();
    // Call after editing the arrays so the next draw uploads them.
    void MarkChanged() { dirty_ = true; }

    // Built-in shapes, centred on the origin: a unit sphere (diameter 1), a unit cube, a 10×10
    // plane facing up, and a disc of diameter 1 facing up.
    enum class Primitive { Sphere, Cube, Plane, Disc };
    static std::unique_ptr<Mesh> Create(Primitive primitive);

    // Binds and draws; uploads first if needed. GL context required.
    void Draw();

private:
    Bounds bounds_;
    bool dirty_ = true;
    std::unique_ptr<MeshBuffers> gpu_;
};

}  // namespace Engine
