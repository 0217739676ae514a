#pragma once
// Vectors, rotations and colours with the game's conventions: left-handed, y up, z forward.
// GLM does the arithmetic; the helpers here pin down clamping, rounding and Euler order.

#define GLM_FORCE_XYZW_ONLY
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;  // unit quaternion; glm stores w, x, y, z but constructs as (w, x, y, z)
using Mat4 = glm::mat4;

struct Colour {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Colour&, const Colour&) = default;
};

namespace vec3 {
inline constexpr Vec3 zero{0, 0, 0};
inline constexpr Vec3 one{1, 1, 1};
inline constexpr Vec3 up{0, 1, 0};
inline constexpr Vec3 down{0, -1, 0};
inline constexpr Vec3 forward{0, 0, 1};
inline constexpr Vec3 back{0, 0, -1};
inline constexpr Vec3 right{1, 0, 0};
inline constexpr Vec3 left{-1, 0, 0};
}  // namespace vec3

inline const Quat kIdentity{1, 0, 0, 0};

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

float Clamp(float v, float lo, float hi);
int Clamp(int v, int lo, int hi);
float Clamp01(float v);

// a + (b - a) * t with t clamped to [0, 1].
float Lerp(float a, float b, float t);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
Colour Lerp(const Colour& a, const Colour& b, float t);

// Steps towards target by at most maxStep and lands on it exactly once within reach.
float MoveTowards(float current, float target, float maxStep);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxStep);

float Distance(const Vec3& a, const Vec3& b);
float Magnitude(const Vec3& v);
Vec3 Normalized(const Vec3& v);  // zero stays zero
float Dot(const Vec3& a, const Vec3& b);
Vec3 Cross(const Vec3& a, const Vec3& b);

// Nearest integer, halves to even (2.5 -> 2, 3.5 -> 4).
int RoundToInt(float v);
float Round(float v);
int CeilToInt(float v);
int FloorToInt(float v);

// Equal when closer than 0.00001.
bool ApproxEqual(const Vec3& a, const Vec3& b);

// Degrees; applied z first, then x, then y.
Quat Euler(float x, float y, float z);
Quat Euler(const Vec3& degrees);
// Inverse of Euler: each angle in [0, 360).
Vec3 EulerAngles(const Quat& q);

Quat AngleAxis(float degrees, const Vec3& axis);
// z along forward, y as close to up as possible; identity for a zero forward.
Quat LookRotation(const Vec3& forward, const Vec3& up = vec3::up);
// Shortest arc, t clamped to [0, 1].
Quat Slerp(const Quat& a, const Quat& b, float t);
Quat Inverse(const Quat& q);
float Angle(const Quat& a, const Quat& b);  // degrees
Quat Normalized(const Quat& q);

Vec3 Rotate(const Quat& q, const Vec3& v);

std::string ToString(const Vec3& v);
std::string ToString(const Colour& c);

}  // namespace engine
