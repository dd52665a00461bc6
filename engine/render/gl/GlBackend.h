#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine::gl {

/// Draws frames with OpenGL 3.3 core on the current context: the 3D scene into a target
/// at the render scale (RGBA16F with high dynamic range, RGBA8 without), a resolve pass
/// that tone-maps and stretches it into a full-size target, the overlay on top, and
/// then, for a window, a copy to the screen.
class GlBackend final : public RenderBackend {
 public:
  using SizeFn = std::function<void(int&, int&)>;
  using PresentFn = std::function<void(unsigned framebuffer, int width, int height)>;
  GlBackend(SizeFn outputSize, PresentFn present);
  ~GlBackend() override;
  GlBackend(const GlBackend&) = delete;
  GlBackend& operator=(const GlBackend&) = delete;

  bool Valid() const { return _valid; }

  void OutputSize(int& width, int& height) const override { _outputSize(width, height); }
  void Draw(const FrameDraw& frame) override;
  bool CaptureRgb(std::vector<std::uint8_t>& rgb, int& width, int& height) override;
  void InternalSize(int& width, int& height) const override {
    width = _sceneW;
    height = _sceneH;
  }
  int DrawCalls() const override { return _drawCalls; }
  void Finish() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
  SizeFn _outputSize;
  PresentFn _present;
  bool _valid = false;
  int _sceneW = 0, _sceneH = 0;
  int _drawCalls = 0;
};

}  // namespace engine::gl
