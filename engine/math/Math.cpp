/*
 * Supplies scalar, vector, colour and rotation helpers on top of glm, with angles passed and
 * returned in degrees. The interpolating functions clamp t to 0..1, so they never run past their
 * end points. Euler and EulerAngles share one rotation order and must change together. Degenerate
 * directions are given defined results, which LookRotation relies on through Normalized.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }
Colour Lerp(const Colour& a, const Colour& b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Lands exactly on the target once it is within maxStep: from 9 towards 10 by 3 gives 10, not 12.
// A negative maxStep moves away.
float MoveTowards(float current, float target, float maxStep) {
    if (std::fabs(target - current) <= maxStep) return target;
    return current + (target > current ? maxStep : -maxStep);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxStep) {
    Vec3 d = target - current;
    float dist = glm::length(d);
    // The zero test comes first because the division below would otherwise give NaN, even for a
    // negative step.
    if (dist == 0.0f || (maxStep >= 0 && dist <= maxStep)) return target;
    return current + d / dist * maxStep;
}

float Distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }
float Magnitude(const Vec3& v) { return glm::length(v); }
Vec3 Normalized(const Vec3& v) {
    float m = glm::length(v);
    // Vectors too short to have a reliable direction become zero instead of being divided by
    // almost nothing.
    return m > 1e-5f ? v / m : Vec3{0, 0, 0};
}
float Dot(const Vec3& a, const Vec3& b) { return glm::dot(a, b); }
Vec3 Cross(const Vec3& a, const Vec3& b) { return glm::cross(a, b); }

float Round(float v) {
    // nearbyint honours the default round-to-nearest-even mode.
    return std::nearbyint(v);
}
int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }

bool ApproxEqual(const Vec3& a, const Vec3& b) {
    Vec3 d = a - b;
    // Compares the squared distance, so points closer than about 1e-5 are equal.
    return glm::dot(d, d) < 1e-10f;
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(degrees * kDeg2Rad, Normalized(axis));
}

Quat Euler(float x, float y, float z) {
    // The rightmost factor acts first: roll about z, then x, then y.
    return AngleAxis(y, vec3::up) * AngleAxis(x, vec3::right) * AngleAxis(z, vec3::forward);
}
Quat Euler(const Vec3& d) { return Euler(d.x, d.y, d.z); }

static float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which must become 0 to keep the
    // result below 360.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Vec3 EulerAngles(const Quat& qIn) {
    // R = Ry * Rx * Rz; read the angles back from its elements (row, column).
    glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    auto r = [&](int row, int col) { return m[col][row]; };
    // Rounding can push the element just past 1, where asin would return NaN.
    float sx = Clamp(-r(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(r(0, 2), r(2, 2));
        z = std::atan2(r(1, 0), r(1, 1));
    } else {  // gimbal lock: put it all in y
        // With x near 90 or -90 degrees, y and z turn about the same line, so only their
        // combination can be recovered.
        y = std::atan2(-r(2, 0), r(0, 0));
        z = 0;
    }
    return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = Normalized(forward);
    // A zero forward has no direction to look in, so no rotation is applied.
    if (glm::dot(f, f) == 0.0f) return kIdentity;
    Vec3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-12f) {
        // up parallel to forward: any perpendicular will do
        r = glm::cross(std::fabs(f.y) < 0.99f ? vec3::up : vec3::right, f);
    }
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    // The columns are the images of the x, y and z axes, so local z ends up along forward.
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::normalize(glm::slerp(a, b, Clamp01(t))); }
Quat Inverse(const Quat& q) { return glm::inverse(q); }
Quat Normalized(const Quat& q) { return glm::normalize(q); }
float Angle(const Quat& a, const Quat& b) {
    // atan2 of the relative rotation keeps precision near 0, where acos of a dot does not.
    Quat d = glm::inverse(a) * b;
    float s = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // q and -q are the same rotation; dropping the sign of w picks the shorter turn, keeping the
    // result within 0 to 180.
    return 2.0f * std::atan2(s, std::fabs(d.w)) * kRad2Deg;
}

Vec3 Rotate(const Quat& q, const Vec3& v) { return q * v; }

std::string ToString(const Vec3& v) {
    char buf[96];
    // snprintf cuts off very large values at the buffer's end instead of writing past it.
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buf;
}
std::string ToString(const Colour& c) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "RGBA(%.3f, %.3f, %.3f, %.3f)", c.r, c.g, c.b, c.a);
    return buf;
}

}  // namespace engine
