#pragma once

// Internal bridge between the Engine value types and GLM, for engine modules (render, ...).
// Game/app code should not need this. Layouts match: glm::mat4 is column-major like Matrix4x4.

#include <cstring>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace Engine {

inline glm::vec2 toGlm(Vector2 v) {
    return {v.x, v.y};
}
inline glm::vec3 toGlm(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline glm::vec4 toGlm(Vector4 v) {
    return {v.x, v.y, v.z, v.w};
}
inline glm::vec4 toGlm(Color c) {
    return {c.r, c.g, c.b, c.a};
}
inline glm::quat toGlm(Quaternion q) {
    glm::quat r;  // set by name: glm's constructor argument order depends on configuration
    r.x = q.x, r.y = q.y, r.z = q.z, r.w = q.w;
    return r;
}
inline glm::mat4 toGlm(const Matrix4x4& m) {
    return glm::make_mat4(m.m);
}

inline Vector2 fromGlm(const glm::vec2& v) {
    return {v.x, v.y};
}
inline Vector3 fromGlm(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline Vector4 fromGlm(const glm::vec4& v) {
    return {v.x, v.y, v.z, v.w};
}
inline Quaternion fromGlm(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Matrix4x4 fromGlm(const glm::mat4& m) {
    Matrix4x4 r;
    std::memcpy(r.m, glm::value_ptr(m), sizeof r.m);
    return r;
}
/// glm::vec4 is ambiguous between Vector4 and Color; this one gives a Color.
inline Color colorFromGlm(const glm::vec4& v) {
    return {v.x, v.y, v.z, v.w};
}

}  // namespace Engine
