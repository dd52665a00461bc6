#pragma once
// Vector and rotation helpers on glm, with the conventions the game relies on:
// x right, y up, z into the screen; angles in degrees; Euler order z, then x, then y.
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float TwoPi = 2.0f * Pi;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
inline constexpr float Epsilon = 1e-6f;

inline const Quat QuatIdentity{1.0f, 0.0f, 0.0f, 0.0f};

/// Euler(x, y, z) in degrees = Ry(y) * Rx(x) * Rz(z).
Quat Euler(const Vec3& degrees);
inline Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
/// The Euler angles of a rotation in the order above, each in [0, 360).
Vec3 EulerAngles(const Quat& q);
/// Rotation of `degrees` about `axis` (need not be normalised).
Quat AngleAxis(float degrees, const Vec3& axis);
/// The rotation whose +z is `forward` and whose +y is as close to `up` as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3{0, 1, 0});
/// The shortest rotation taking direction `from` to direction `to`.
Quat FromToRotation(const Vec3& from, const Vec3& to);
/// Spherical interpolation with `t` clamped to [0, 1].
Quat Slerp(const Quat& a, const Quat& b, float t);
/// Spherical interpolation of two position vectors, `t` clamped to [0, 1]: the direction
/// turns on the great circle from a's to b's, the length goes linearly. Opposite
/// directions turn about an axis at right angles to them; a zero vector gives a straight line.
Vec3 Slerp(const Vec3& a, const Vec3& b, float t);
/// Rotates `from` towards `to` by at most `maxDegrees`.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
/// Angle in degrees between two rotations; 0 when they are practically equal.
float Angle(const Quat& a, const Quat& b);
/// Angle in degrees between two directions, in [0, 180].
float Angle(const Vec3& a, const Vec3& b);
/// Signed angle in degrees from `a` to `b` about `axis`.
float SignedAngle(const Vec3& a, const Vec3& b, const Vec3& axis);

float MoveTowards(float current, float target, float maxDelta);
Vec2 MoveTowards(const Vec2& current, const Vec2& target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
/// Moves an angle in degrees towards a target along the shorter way round.
float MoveTowardsAngle(float current, float target, float maxDelta);
/// Difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
/// Linear interpolation with the fraction clamped to [0, 1].
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline Vec2 Lerp(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * Clamp01(t); }
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
/// Where `v` lies between `a` and `b`, clamped to [0, 1]; 0 when a equals b.
float InverseLerp(float a, float b, float v);
/// Value going 0 to `length` and back again as `t` grows.
float PingPong(float t, float length);
/// `t` wrapped into [0, length).
float Repeat(float t, float length);
bool Approximately(float a, float b);
float Sign(float v);  // 1 for zero and above, -1 below
/// Critically damped spring towards `target`, as game cameras use.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = 1e30f);

/// Length-safe normalisation: the zero vector stays zero.
Vec3 Normalized(const Vec3& v);
Vec2 Normalized(const Vec2& v);
Vec3 ClampMagnitude(const Vec3& v, float maxLength);
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal);

/// Translation-rotation-scale matrix.
Mat4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale);

}  // namespace engine
