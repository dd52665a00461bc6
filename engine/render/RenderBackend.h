#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/base/Mesh.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Overlay.h"

namespace engine {

/// A corner of generated geometry (lines, trails): world position, colour, uv.
struct DrawVertex {
  Vec3 position{0.0f};
  Color color = Color::White();
  Vec2 uv{0.0f};
};

/// How a particle's quad is filled when its material has no _MainTex.
enum class ParticleShape { Soft, Disc, Square };

/// One particle as drawn: a camera-facing quad.
struct ParticleInstance {
  Vec3 position{0.0f};
  float size = 1.0f;
  Color color = Color::White();
  float rotation = 0.0f;  // radians about the view axis
};

enum class DrawKind { Mesh, Generated, Particles };

/// One draw call the renderer asks for.
struct DrawItem {
  DrawKind kind = DrawKind::Mesh;
  const Material* material = nullptr;
  int queue = 0;
  int sortingOrder = 0;
  float viewDepth = 0.0f;  // along the camera's view axis, for back-to-front sorting
  std::shared_ptr<const Mesh> mesh;  // Mesh
  int subMesh = 0;
  Mat4 model{1.0f};                  // Mesh and Particles (local simulation)
  size_t first = 0, count = 0;       // Generated: triangle vertices; Particles: instances
  ParticleShape shape = ParticleShape::Soft;
};

/// A directional light as the shaders see it.
struct LightData {
  Vec3 direction{0.0f, -1.0f, 0.0f};  // where the light travels
  Color color = Color::White();       // colour times intensity
};

/// What one camera draws, in order.
struct CameraDraw {
  Mat4 view{1.0f};
  Mat4 projection{1.0f};
  Vec3 position{0.0f};
  Vec3 forward{0.0f, 0.0f, 1.0f};
  bool orthographic = false;
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color background = Color::Black();
  std::vector<DrawItem> items;
};

/// A whole frame for the backend.
struct FrameDraw {
  std::vector<CameraDraw> cameras;
  std::vector<DrawVertex> generated;
  std::vector<ParticleInstance> particles;
  std::vector<LightData> lights;  // at most MaxLights
  Color ambient = Color::Black();
  float time = 0.0f;
  float renderScale = 1.0f;
  float particleScale = 1.0f;  ///< transparent particles' own target, a fraction of the scene's size (1: none)
  bool hdr = false;
  const std::vector<OverlayBatch>* overlay = nullptr;

  static constexpr size_t MaxLights = 4;
};

/// Draws frames. The GL backend lives in engine/render/gl; without one nothing is drawn
/// and visibility still runs.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  /// The size of the final picture in pixels (window drawable or offscreen target).
  virtual void OutputSize(int& width, int& height) const = 0;
  virtual void Draw(const FrameDraw& frame) = 0;
  /// The last drawn frame, 8-bit RGB, row 0 at the top. False when nothing was drawn yet.
  virtual bool CaptureRgb(std::vector<std::uint8_t>& rgb, int& width, int& height) = 0;
  /// The size the 3D scene was last drawn at (render scale applied).
  virtual void InternalSize(int& width, int& height) const = 0;
  /// Draw calls of the last frame.
  virtual int DrawCalls() const = 0;
  /// Waits until the device has finished every frame handed to it (benchmarks).
  virtual void Finish() {}
};

}  // namespace engine
