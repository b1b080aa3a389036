/*
 * Builds rotations from axes, Euler angles or directions, blends them, and converts them back to
 * angles. Because q and -q are the same rotation, the interpolators flip one input when the dot
 * product is negative, and RelativeAngleRad ignores the sign of w. LookRotation passes a complete
 * basis to FromRotationColumns, or falls back to FromToRotation when it cannot form one. Slerp and
 * Lerp just clamp t before calling their unclamped forms. Euler and eulerAngles must keep the same
 * axis order, or they stop being inverses.
 */
#include "platform/math/Quaternion.h"

#include <cmath>
#include <cstdio>
#include <ostream>

namespace Engine {
namespace {

// Rotation of q relative to p (conj(p) * q), as an angle in radians [0, pi], computed robustly
// for small angles and in double precision.
double RelativeAngleRad(Quaternion p, Quaternion q) {
    // Negating the vector part gives conj(p). Widening before the products keeps small differences
    // that float would round away.
    const double pw = p.w, px = -double(p.x), py = -double(p.y), pz = -double(p.z);
    const double qw = q.w, qx = q.x, qy = q.y, qz = q.z;
    const double rx = pw * qx + px * qw + py * qz - pz * qy;
    const double ry = pw * qy + py * qw + pz * qx - px * qz;
    const double rz = pw * qz + pz * qw + px * qy - py * qx;
    const double rw = pw * qw - px * qx - py * qy - pz * qz;
    // atan2 depends only on the ratio, so input length cancels out, and it stays accurate near
    // zero where acos flattens.
    return 2.0 * std::atan2(std::sqrt(rx * rx + ry * ry + rz * rz), std::abs(rw));
}

// Wraps degrees into [0, 360).
float Wrap360(double deg) {
    double r = std::fmod(deg, 360.0);
    // fmod keeps the sign of its input: -30 stays -30 and becomes 330 here.
    if (r < 0.0) r += 360.0;
    float f = static_cast<float>(r);
    // A tiny negative angle such as -1e-10 becomes just under 360 in double, then rounds to
    // 360.0f, which is outside the range.
    if (f >= 360.0f) f = 0.0f;
    return f + 0.0f;  // turns -0 into +0
}

// The columns must be orthonormal with c0 x c1 = c2, as a pure rotation has.
Quaternion FromRotationColumns(Vector3 c0, Vector3 c1, Vector3 c2) {
    // m[row][col]; columns are the images of right, up, forward.
    const float m00 = c0.x, m10 = c0.y, m20 = c0.z;
    const float m01 = c1.x, m11 = c1.y, m21 = c1.z;
    const float m02 = c2.x, m12 = c2.y, m22 = c2.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by four times a component known to be large, so s stays away from zero.
    // A half turn about up has diagonal (-1, 1, -1) and trace -1; the m11 branch gets s = 4 and y
    // = 1.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f) return identity();
    // Quaternions store the half angle: 90 degrees about up gives y = w = 0.7071.
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    return AngleAxis(y, Vector3::up()) * AngleAxis(x, Vector3::right()) *
           AngleAxis(z, Vector3::forward());
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    Vector3 r = Vector3::Cross(up, f);
    // No right axis exists when up is parallel to f. As up is not normalised, a very short one
    // also ends here.
    if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward(), f);
    r.Normalize();
    // f and r are perpendicular unit vectors, so u needs no normalising; the given up need not be
    // perpendicular to forward.
    const Vector3 u = Vector3::Cross(f, r);
    return FromRotationColumns(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
    const float d = Vector3::Dot(a, b);
    // Near opposite directions both the cross product and 1 + d vanish, leaving no usable axis for
    // the general formula.
    if (d < -0.999999f) {
        // Opposite: 180 degrees about any axis perpendicular to a.
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        // When a lies along right, the first cross product vanishes, so up is used instead.
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        axis.Normalize();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const Vector3 c = Vector3::Cross(a, b);
    // This is the wanted quaternion times 2cos(angle / 2), so normalising finishes it without
    // trigonometry. Perpendicular inputs give |c| = 1 and w = 1, hence 90 degrees.
    return Quaternion(c.x, c.y, c.z, 1.0f + d).normalized();
}

Quaternion Quaternion::Inverse(Quaternion q) {
    const float n = Dot(q, q);
    if (n == 0.0f) return identity();
    // Dividing by the squared norm makes this a true inverse for non-unit input as well: w = 2
    // alone gives 0.5.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    return static_cast<float>(RelativeAngleRad(a, b) * (180.0 / 3.14159265358979323846));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    // Negating b keeps its rotation but selects the shorter arc.
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Close inputs make sin(theta) approach zero, so the division below would lose precision; the
    // linear blend is nearly identical there.
    if (d > 0.9995f) return LerpUnclamped(a, b, t);
    const float theta = std::acos(Mathf::Min(d, 1.0f));
    const float s = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / s;
    const float wb = std::sin(t * theta) / s;
    return Quaternion(wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z,
                      wa * a.w + wb * b.w)
        .normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t)
        .normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // Prevents a division by zero below.
    if (angle == 0.0f) return to;
    // Min stops at the target: 90 degrees apart with a 30 degree limit gives t = 1/3. A negative
    // limit gives negative t, turning away from it.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::normalized() const {
    const float n = std::sqrt(Dot(*this, *this));
    if (n < 1e-12f) return identity();
    return {x / n, y / n, z / n, w / n};
}

Vector3 Quaternion::eulerAngles() const {
    // R = Ry(yaw) * Rx(pitch) * Rz(roll). Relevant entries (row, col):
    //   R12 = -sin(pitch), R02 = sin(yaw)cos(pitch), R22 = cos(yaw)cos(pitch),
    //   R10 = cos(pitch)sin(roll), R11 = cos(pitch)cos(roll).
    double qx = x, qy = y, qz = z, qw = w;
    // The matrix entries below assume unit length, so normalise in double first.
    const double n = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (n < 1e-12) return Vector3::zero();
    qx /= n, qy /= n, qz /= n, qw /= n;
    const double r02 = 2.0 * (qx * qz + qy * qw);
    const double r22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    const double r12 = 2.0 * (qy * qz - qx * qw);
    const double r10 = 2.0 * (qx * qy + qz * qw);
    const double r11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double cosPitch = std::sqrt(r02 * r02 + r22 * r22);
    constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;
    double pitch, yaw, roll;
    if (cosPitch < 1e-5) {
        // Gimbal lock: only yaw -/+ roll is defined; put it all in yaw.
        pitch = r12 < 0.0 ? 90.0 : -90.0;
        const double r00 = 1.0 - 2.0 * (qy * qy + qz * qz);
        const double r20 = 2.0 * (qx * qz - qy * qw);
        // With roll fixed at 0, r00 = cos(yaw) and r20 = -sin(yaw). Euler(90, 30, 10) therefore
        // comes back as yaw 20, roll 0.
        yaw = std::atan2(-r20, r00) * kRad2Deg;
        roll = 0.0;
    } else {
        // cosPitch is never negative, so pitch lies within +-90 before wrapping; -30 is returned
        // as 330.
        pitch = std::atan2(-r12, cosPitch) * kRad2Deg;
        yaw = std::atan2(r02, r22) * kRad2Deg;
        roll = std::atan2(r10, r11) * kRad2Deg;
    }
    return {Wrap360(pitch), Wrap360(yaw), Wrap360(roll)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    const Quaternion q = normalized();
    const float s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    // Near identity the axis is undefined and dividing by s would magnify noise.
    if (s < 1e-7f) {
        degrees = 0.0f;
        axis = Vector3::right();
        return;
    }
    // The sign of w is kept, so angles above 180 survive: s = 0.7071 with w = -0.7071 gives 270.
    degrees = 2.0f * std::atan2(s, q.w) * Mathf::Rad2Deg;
    axis = Vector3(q.x / s, q.y / s, q.z / s);
}

bool Approximately(Quaternion a, Quaternion b, float degrees) {
    return RelativeAngleRad(a, b) * (180.0 / 3.14159265358979323846) <= degrees;
}

std::string Quaternion::ToString(int decimals) const {
    char buf[384];
    std::snprintf(buf, sizeof buf, "(%.*f, %.*f, %.*f, %.*f)", decimals, x, decimals, y, decimals,
                  z, decimals, w);
    return buf;
}

std::ostream& operator<<(std::ostream& os, Quaternion q) {
    return os << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

}  // namespace Engine
