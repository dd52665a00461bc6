/*
 * Registers enabled cameras with the render module and converts points between screen, viewport
 * and world. Screen conversions go through viewport space, and rays are built on the same steps.
 * Point conversions use the camera's position and rotation directly, with distance ahead as
 * positive z; visibility tests use the view and projection matrices, where z is flipped. The
 * aspect ratio comes from the device's screen unless the caller passes one.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Device.h"
#include "engine/render/Frustum.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

void Camera::Fields(FieldVisitor& v) {
  Component::Fields(v);
  v("orthographic", orthographic);
  v("orthographicSize", orthographicSize);
  v("fieldOfView", fieldOfView);
  v("nearClipPlane", nearClipPlane);
  v("farClipPlane", farClipPlane);
  v("backgroundColor", backgroundColor);
  v("clearFlags", clearFlags);
  v("depth", depth);
  v("cullingMask", cullingMask);
}

void Camera::OnEnable() { RenderModule::Get().AddCamera(*this); }
void Camera::OnDisable() { RenderModule::Get().RemoveCamera(*this); }

Camera* Camera::Main() {
  // The first match in the module's list wins; a camera that is being destroyed may still be
  // listed, so it is passed over.
  for (Camera* c : RenderModule::Get().Cameras())
    if (c->gameObject().CompareTag("MainCamera") && !c->IsDestroying()) return c;
  return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
  // Sorting works on a copy, which leaves the module's list as it was, and the stable sort keeps
  // cameras of equal depth in list order.
  std::vector<Camera*> out = RenderModule::Get().Cameras();
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

int Camera::PixelWidth() { return Device::ScreenWidth(); }
int Camera::PixelHeight() { return Device::ScreenHeight(); }
float Camera::Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(std::max(1, PixelHeight())); }

Mat4 Camera::WorldToCameraMatrix() const {
  const Transform& t = transform();
  // Unit scale is used so that scaling the camera's object does not stretch the view.
  const Mat4 world = TRS(t.Position(), t.Rotation(), Vec3{1.0f});
  // The flip is applied after the inverse: a point 5 m ahead has z = 5 in the camera's own space
  // and z = -5 in view space.
  return glm::scale(Mat4{1.0f}, Vec3{1.0f, 1.0f, -1.0f}) * glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
  // The far plane is kept at least 0.001 beyond the near one, since equal planes would make the
  // projection divide by zero: near 0.3 with far 0.1 gives 0.301.
  const float n = nearClipPlane, f = std::max(farClipPlane, nearClipPlane + 1e-3f);
  if (orthographic) {
    const float h = orthographicSize, w = orthographicSize * aspect;
    return glm::ortho(-w, w, -h, h, n, f);
  }
  // A perspective projection breaks down with the near plane at zero, hence the floor.
  return glm::perspective(fieldOfView * Deg2Rad, aspect, std::max(n, 1e-4f), f);
}

namespace {
// Half the view's width and height at distance `d` along the view axis.
Vec2 HalfExtents(const Camera& c, float d) {
  // At 60 degrees and distance 10 this is 10 * tan(30°), about 5.77; an orthographic view has the
  // same height at every distance.
  const float h = c.orthographic ? c.orthographicSize : d * std::tan(c.fieldOfView * 0.5f * Deg2Rad);
  return {h * c.Aspect(), h};
}
}  // namespace

Vec3 Camera::ViewportToWorldPoint(const Vec3& vp) const {
  const Transform& t = transform();
  const Quat r = t.Rotation();
  const Vec2 half = HalfExtents(*this, vp.z);
  // Viewport 0..1 becomes -1..1 around the view axis: x = 0.5 lies on the axis and x = 1 on the
  // right edge.
  const Vec3 local{(vp.x * 2.0f - 1.0f) * half.x, (vp.y * 2.0f - 1.0f) * half.y, vp.z};
  return t.Position() + r * local;
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  const Transform& t = transform();
  // Undoing the rotation leaves z as the distance along the view axis, negative behind the camera.
  const Vec3 local = glm::inverse(t.Rotation()) * (world - t.Position());
  const Vec2 half = HalfExtents(*this, local.z);
  // Behind a perspective camera the point mirrors through the centre, as projection does.
  const float hx = std::abs(half.x) > 1e-12f ? half.x : 1e-12f;
  // A perspective view has no extent at distance 0; the tiny floor avoids dividing by zero there.
  const float hy = std::abs(half.y) > 1e-12f ? half.y : 1e-12f;
  return {(local.x / hx + 1.0f) * 0.5f, (local.y / hy + 1.0f) * 0.5f, local.z};
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& s) const {
  return {s.x / static_cast<float>(PixelWidth()), s.y / static_cast<float>(PixelHeight()), s.z};
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& v) const {
  return {v.x * static_cast<float>(PixelWidth()), v.y * static_cast<float>(PixelHeight()), v.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Ray Camera::ViewportPointToRay(const Vec2& vp) const {
  const Vec3 origin = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane});
  // Orthographic rays are all parallel and differ only in origin.
  if (orthographic) return Ray(origin, transform().Forward());
  // Perspective rays spread from the camera's position; with the near plane at 0 the two points
  // would coincide and leave no direction.
  return Ray(origin, origin - transform().Position());
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
  const Vec3 v = ScreenToViewportPoint({screen.x, screen.y, 0.0f});
  return ViewportPointToRay({v.x, v.y});
}

bool Camera::SeesBounds(const Bounds& b) const { return SeesBounds(b, Aspect()); }

bool Camera::SeesBounds(const Bounds& b, float aspect) const {
  // The combined matrix starts from world space, so the planes can be tested against the
  // world-space box as it is.
  return Frustum::FromMatrix(ProjectionMatrix(aspect) * WorldToCameraMatrix()).Intersects(b);
}

}  // namespace engine
