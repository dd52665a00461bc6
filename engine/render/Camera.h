#pragma once
#include <vector>

#include "engine/base/Bounds.h"
#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/base/Ray.h"
#include "engine/scene/Component.h"

namespace engine {

/// What a camera clears before it draws.
enum class CameraClearFlags { SolidColor, Depth, Nothing };

/// A view of the world: looks along its transform's +z. Orthographic cameras show
/// `orthographicSize` world units from the centre to the top edge; perspective ones a
/// vertical field of view. Screen points are pixels from the bottom-left corner; viewport
/// points are fractions of the screen. Enabled cameras draw in ascending `depth`.
class Camera final : public Component {
 public:
  bool orthographic = false;      ///< parallel projection instead of perspective
  float orthographicSize = 5.0f;  ///< orthographic: m from the view's centre to its top edge, above 0
  float fieldOfView = 60.0f;      ///< perspective: vertical degrees, above 0 and below 180
  float nearClipPlane = 0.3f;     ///< m in front of the camera, above 0
  float farClipPlane = 1000.0f;   ///< m in front of the camera, beyond the near plane
  Color backgroundColor = Color(0.19f, 0.30f, 0.47f, 1.0f);     ///< what SolidColor clears to, 0 to 1 each
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;  ///< what is cleared before it draws
  float depth = 0.0f;             ///< draw order among cameras, smaller first
  int cullingMask = -1;           ///< layer mask drawn and counted for visibility (-1: all)

  Camera() = default;
  Camera(const Camera& other) = default;

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  /// The first enabled camera tagged "MainCamera", or null.
  static Camera* Main();
  /// Enabled cameras in drawing order (ascending depth, then enable order).
  static std::vector<Camera*> AllCameras();

  /// Screen size in pixels (the device's screen).
  static int PixelWidth();
  static int PixelHeight();
  float Aspect() const;

  /// World to view space (view space looks along -z, as OpenGL expects).
  Mat4 WorldToCameraMatrix() const;
  Mat4 ProjectionMatrix() const { return ProjectionMatrix(Aspect()); }
  Mat4 ProjectionMatrix(float aspect) const;

  /// (x, y) pixels from the bottom-left and z the distance along the view axis.
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
  Vec3 WorldToViewportPoint(const Vec3& world) const;
  Vec3 ScreenToViewportPoint(const Vec3& screen) const;
  Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
  /// A ray from the near plane through the screen point.
  Ray ScreenPointToRay(const Vec2& screen) const;
  Ray ViewportPointToRay(const Vec2& viewport) const;

  /// True when the box meets this camera's view volume.
  bool SeesBounds(const Bounds& bounds) const;
  bool SeesBounds(const Bounds& bounds, float aspect) const;
  bool CullsLayer(int layer) const { return (cullingMask & (1 << (layer & 31))) == 0; }
};

}  // namespace engine
