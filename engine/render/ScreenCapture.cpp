/*
 * Fetches the last frame's pixels from the render module's current backend and can pass them on to
 * the PNG writer.
 */
#include "engine/render/ScreenCapture.h"

#include "engine/render/Png.h"
#include "engine/render/RenderModule.h"

namespace engine {

std::vector<std::uint8_t> ScreenCapture::CaptureRgb(int& width, int& height) {
  std::vector<std::uint8_t> rgb;
  // Zeroed first, so a run without a backend still returns 0 x 0 with the empty vector.
  width = height = 0;
  if (RenderBackend* b = RenderModule::Get().Backend()) b->CaptureRgb(rgb, width, height);
  return rgb;
}

bool ScreenCapture::WritePng(const std::string& path, std::string& error) {
  int w = 0, h = 0;
  const auto rgb = CaptureRgb(w, h);
  // Empty pixels have two causes, and asking for the backend again tells them apart for the
  // message.
  if (rgb.empty()) {
    error = RenderModule::Get().Backend() ? "no frame has been drawn yet" : "nothing draws in this run (no renderer)";
    return false;
  }
  return Png::Write(path, w, h, 3, rgb, error);
}

}  // namespace engine
