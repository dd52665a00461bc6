/*
 * Implements rotation, angle, easing and vector helpers on glm. Public angles are in degrees and
 * are converted to radians only around glm and the standard trigonometry. Degenerate input, such
 * as a zero axis or parallel directions, is caught before a division or normalisation and given a
 * fixed fallback. The angle helpers build on Repeat, and the stepping functions return the exact
 * target once it is within reach.
 */
#include "engine/base/Math.h"

#include <cmath>

namespace engine {

Quat Euler(const Vec3& degrees) {
  const Vec3 r = degrees * Deg2Rad;
  const Quat qx = glm::angleAxis(r.x, Vec3{1, 0, 0});
  const Quat qy = glm::angleAxis(r.y, Vec3{0, 1, 0});
  const Quat qz = glm::angleAxis(r.z, Vec3{0, 0, 1});
  // The rightmost factor acts first: z, then x, then y. EulerAngles takes apart this same product,
  // so the two must change together.
  return qy * qx * qz;
}

static float Wrap360(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0.0f) a += 360.0f;
  // Adding 360 to a tiny negative angle can round to exactly 360, which must become 0.
  if (a >= 360.0f) a -= 360.0f;
  return a;
}

Vec3 EulerAngles(const Quat& qIn) {
  // R = Ry * Rx * Rz: the third row/column entries give x directly.
  const Mat3 m = glm::mat3_cast(glm::normalize(qIn));
  // glm is column-major: m[col][row].
  const float sx = -m[2][1];
  float x, y, z;
  if (std::fabs(sx) < 0.9999999f) {
    x = std::asin(Clamp(sx, -1.0f, 1.0f));
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put the whole turn into y.
    x = sx > 0 ? Pi / 2 : -Pi / 2;
    // With z set to zero the first column is (cos y, 0, -sin y), which still yields y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg)};
}

Quat AngleAxis(float degrees, const Vec3& axis) {
  const float len = glm::length(axis);
  if (len < Epsilon) return QuatIdentity;
  return glm::angleAxis(degrees * Deg2Rad, axis / len);
}

Quat LookRotation(const Vec3& forwardIn, const Vec3& upIn) {
  const float fl = glm::length(forwardIn);
  if (fl < Epsilon) return QuatIdentity;
  const Vec3 f = forwardIn / fl;
  // Up cross forward gives +x: (0,1,0) x (0,0,1) = (1,0,0). Swapping the operands would mirror the
  // basis, and quat_cast needs a proper rotation.
  Vec3 r = glm::cross(upIn, f);
  // A zero up vector also ends up here.
  if (glm::length(r) < Epsilon) {
    // Up parallel to forward: any perpendicular will do, keep it stable.
    r = glm::cross(std::fabs(f.y) < 0.99f ? Vec3{0, 1, 0} : Vec3{1, 0, 0}, f);
  }
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  Mat3 m;
  m[0] = r;
  m[1] = u;
  m[2] = f;
  return glm::normalize(glm::quat_cast(m));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
  const Vec3 a = Normalized(from), b = Normalized(to);
  if (glm::length(a) < Epsilon || glm::length(b) < Epsilon) return QuatIdentity;
  const float d = glm::dot(a, b);
  if (d > 1.0f - Epsilon) return QuatIdentity;
  // Opposite directions have a zero cross product, so a half turn about some perpendicular axis is
  // used; the second try covers a lying along x.
  if (d < -1.0f + Epsilon) {
    Vec3 axis = glm::cross(Vec3{1, 0, 0}, a);
    if (glm::length(axis) < Epsilon) axis = glm::cross(Vec3{0, 1, 0}, a);
    return glm::angleAxis(Pi, glm::normalize(axis));
  }
  const Vec3 axis = glm::cross(a, b);
  // (1 + cos, cross) is the half-angle quaternion before normalising. For x to y it is (1, 0, 0,
  // 1), a 90 degree turn about z.
  return glm::normalize(Quat{1.0f + d, axis.x, axis.y, axis.z});
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

Vec3 Slerp(const Vec3& a, const Vec3& b, float t) {
  t = Clamp01(t);
  const float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
  const Vec3 da = a / la, db = b / lb;
  const float cosine = Clamp(glm::dot(da, db), -1.0f, 1.0f);
  const float angle = std::acos(cosine);
  // Length and direction are interpolated apart: halfway from (2,0,0) to (0,4,0) has length 3 at
  // 45 degrees.
  const float length = la + (lb - la) * t;
  // For nearly equal directions the cross product is too small to give an axis, so a normalised
  // straight blend is used.
  if (angle < 1e-4f) return glm::normalize(da + (db - da) * t) * length;
  Vec3 axis = glm::cross(da, db);
  if (glm::dot(axis, axis) < 1e-10f) {  // opposite: any axis at right angles will do
    axis = glm::cross(da, std::fabs(da.x) < 0.9f ? Vec3{1, 0, 0} : Vec3{0, 1, 0});
  }
  axis = glm::normalize(axis);
  const Vec3 dir = glm::angleAxis(angle * t, axis) * da;
  return dir * length;
}

float Angle(const Quat& a, const Quat& b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped.
  const float d = std::fabs(glm::dot(a, b));
  if (d > 1.0f - Epsilon) return 0.0f;
  return 2.0f * std::acos(std::fmin(1.0f, d)) * Rad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  const float angle = Angle(from, to);
  // Also keeps the division below from dividing by zero.
  if (angle == 0.0f) return to;
  return glm::slerp(from, to, std::fmin(1.0f, maxDegrees / angle));
}

float Angle(const Vec3& a, const Vec3& b) {
  const float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (denom < 1e-15f) return 0.0f;
  return std::acos(Clamp(glm::dot(a, b) / denom, -1.0f, 1.0f)) * Rad2Deg;
}

float SignedAngle(const Vec3& a, const Vec3& b, const Vec3& axis) {
  const float unsignedAngle = Angle(a, b);
  const float s = glm::dot(axis, glm::cross(a, b));
  return s < 0.0f ? -unsignedAngle : unsignedAngle;
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

template <class V>
static V MoveTowardsV(const V& current, const V& target, float maxDelta) {
  const V d = target - current;
  const float dist = glm::length(d);
  // The zero test matters when maxDelta is negative: the first test then fails even at the target,
  // and d / dist would be 0 / 0.
  if (dist <= maxDelta || dist == 0.0f) return target;
  return current + d / dist * maxDelta;
}
Vec2 MoveTowards(const Vec2& c, const Vec2& t, float m) { return MoveTowardsV(c, t, m); }
Vec3 MoveTowards(const Vec3& c, const Vec3& t, float m) { return MoveTowardsV(c, t, m); }

float DeltaAngle(float current, float target) {
  // From 350 to 10, Repeat(-340, 360) is 20; from 10 to 350 it is 340, which becomes -20.
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
  const float d = DeltaAngle(current, target);
  if (-maxDelta < d && d < maxDelta) return target;
  // The goal is current + d rather than target, so the step crosses the 0/360 seam; the result is
  // not wrapped.
  return MoveTowards(current, current + d, maxDelta);
}

float InverseLerp(float a, float b, float v) {
  if (a == b) return 0.0f;
  return Clamp01((v - a) / (b - a));
}

float Repeat(float t, float length) {
  if (length <= 0.0f) return 0.0f;
  // Floor makes negative input wrap upwards: Repeat(-1, 3) = -1 + 3 = 2. The clamp absorbs
  // rounding.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // With length 3, t = 4 gives 3 - |4 - 3| = 2, on the way back down.
  return length - std::fabs(t - length);
}

bool Approximately(float a, float b) {
  // The tolerance is relative, with a tiny floor so that 0 equals 0 under the strict comparison; 0
  // and 1e-7 do not match.
  return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), 1e-45f * 8.0f);
}

float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  smoothTime = std::fmax(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // A rational approximation of e^-x. From 0 to 10 at rest, with smoothTime 1 and deltaTime 0.5, x
  // is 1, this is 0.368 and the output is 10 - 20 * 0.368 = 2.63.
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  const float originalTo = target;
  const float maxChange = maxSpeed * smoothTime;
  // Limiting the distance limits the speed; target is then moved to match, which is why originalTo
  // was saved.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // True when the step passed the real target; it then lands there and the velocity drops to zero.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    velocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : 0.0f;
  }
  return output;
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
  return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime, maxSpeed),
          SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime, maxSpeed),
          SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime, maxSpeed)};
}

Vec3 Normalized(const Vec3& v) {
  const float l = glm::length(v);
  return l > 1e-5f ? v / l : Vec3{0.0f};
}
Vec2 Normalized(const Vec2& v) {
  const float l = glm::length(v);
  return l > 1e-5f ? v / l : Vec2{0.0f};
}

Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
  const float l = glm::length(v);
  return l > maxLength && l > 0.0f ? v * (maxLength / l) : v;
}

Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal) {
  const float sq = glm::dot(normal, normal);
  if (sq < 1e-12f) return v;
  // Dividing by the squared length lets the normal have any length.
  return v - normal * (glm::dot(v, normal) / sq);
}

Mat4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale) {
  Mat4 m = glm::mat4_cast(rotation);
  // Scaling the columns applies scale before rotation, as in T * R * S.
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = Vec4{position, 1.0f};
  return m;
}

}  // namespace engine
