#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Overlay.h"

#include "engine/render/RenderBackend.h"
#include "engine/scene/FrameLoop.h"

namespace engine {

class Renderer;
class Camera;
class Light;

/// The rendering world: every enabled renderer, camera and light. It joins the frame
/// loop at order 200 the first time it is used. Each frame, at the visibility point, it
/// moves particle systems and trails on and recomputes visibility against every enabled
/// camera (with or without a backend); at the render point it hands the frame to the
/// backend, if one is installed.
class RenderModule final : public EngineModule {
 public:
  static constexpr int Order = 200;
  static RenderModule& Get();

  void AddRenderer(Renderer& r);
  void RemoveRenderer(Renderer& r);
  void AddCamera(Camera& c);
  void RemoveCamera(Camera& c);
  void AddLight(Light& l);
  void RemoveLight(Light& l);
  const std::vector<Renderer*>& Renderers() const { return _renderers; }
  const std::vector<Camera*>& Cameras() const { return _cameras; }
  const std::vector<Light*>& Lights() const { return _lights; }

  /// Installs a backend (the GL device does); null goes back to drawing nothing.
  void SetBackend(std::unique_ptr<RenderBackend> backend);
  RenderBackend* Backend() const { return _backend.get(); }

  /// Builds what the enabled cameras would draw now, for a picture of `width` x `height`.
  void BuildFrame(FrameDraw& frame, int width, int height);
  /// Frames handed to a backend so far.
  std::uint64_t FramesDrawn() const { return _framesDrawn; }

  /// With `onRequest`, frames are drawn only when asked for (`RequestDraw` in the frame, or
  /// `DrawLastFrame` after it): a headless run that keeps only its last picture. Each
  /// skipped frame keeps its interface overlay, so the late draw shows it. Off by default.
  void SetDrawOnRequest(bool onRequest) { _drawOnRequest = onRequest; }
  bool DrawOnRequest() const { return _drawOnRequest; }
  /// Draws this frame even though frames are drawn on request (say, for a capture at its end).
  void RequestDraw() { _drawRequested = true; }
  /// Draws the world as it stands with the last frame's interface, unless that frame was drawn.
  void DrawLastFrame();

  void UpdateVisibility() override;
  void Render() override;

 private:
  RenderModule() = default;
  std::vector<Renderer*> _renderers;
  std::vector<Renderer*> _animated;
  std::vector<Camera*> _cameras;
  std::vector<Light*> _lights;
  std::unique_ptr<RenderBackend> _backend;
  void Draw();

  FrameDraw _frame;
  std::uint64_t _framesDrawn = 0;
  bool _drawOnRequest = false;
  bool _drawRequested = false;
  bool _lastFrameDrawn = false;
  std::vector<OverlayBatch> _heldOverlay;  // the last skipped frame's interface
  std::vector<ParticleInstance> _packedParticles;  // scratch for merging particle draws
};

}  // namespace engine
