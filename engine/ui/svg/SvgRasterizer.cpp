/*
 * Draws an SVG document with librsvg into a Cairo image surface, then converts the pixels to
 * tightly packed RGBA with straight alpha, top row first. The library objects sit in unique_ptrs
 * with their own deleters, so early returns release them too. A failure returns false with a
 * message in `error` and leaves `rgba` empty.
 */
#include "engine/ui/SvgRasterizer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <memory>

namespace engine {

namespace {

struct HandleDeleter {
  void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};

}  // namespace

bool SvgRasterizer::Rasterize(std::string_view document, int width, int height, std::vector<std::uint8_t>& rgba,
                              std::string& error) {
  rgba.clear();
  if (width <= 0 || height <= 0) {
    error = "the picture size must be positive";
    return false;
  }
  GError* gerror = nullptr;
  std::unique_ptr<RsvgHandle, HandleDeleter> handle(rsvg_handle_new_from_data(
      reinterpret_cast<const guint8*>(document.data()), document.size(), &gerror));
  if (!handle) {
    // The message is copied into `error` before the GError that owns it is freed.
    error = gerror ? gerror->message : "not an SVG document";
    if (gerror) g_error_free(gerror);
    return false;
  }
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  // Cairo reports a failed creation through the surface's status and not through a null pointer.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    error = "cannot make a picture of that size";
    return false;
  }
  {
    // The inner block ends the drawing context before the pixels are read.
    std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
    const RsvgRectangle viewport{0.0, 0.0, static_cast<double>(width), static_cast<double>(height)};
    if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &gerror)) {
      error = gerror ? gerror->message : "the document does not draw";
      if (gerror) g_error_free(gerror);
      return false;
    }
  }
  // Cairo requires a flush before its pixel memory is read directly.
  cairo_surface_flush(surface.get());
  // Cairo keeps premultiplied ARGB in native-endian 32-bit words.
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  // A row may be padded beyond width * 4 bytes, so source rows are found by stride while the
  // output has no gaps.
  const int stride = cairo_image_surface_get_stride(surface.get());
  rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = row[x];
      const std::uint32_t a = p >> 24;
      std::uint8_t* out = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4u];
      // Divides the alpha back out, rounding to nearest: c = 64 with a = 128 gives (16320 + 64) /
      // 128 = 128. Zero alpha would divide by zero and yields 0; the cap holds a colour larger
      // than its alpha at 255.
      auto unpremultiply = [a](std::uint32_t c) {
        return static_cast<std::uint8_t>(a == 0 ? 0 : std::min<std::uint32_t>(255u, (c * 255u + a / 2u) / a));
      };
      out[0] = unpremultiply((p >> 16) & 0xFFu);
      out[1] = unpremultiply((p >> 8) & 0xFFu);
      out[2] = unpremultiply(p & 0xFFu);
      out[3] = static_cast<std::uint8_t>(a);
    }
  }
  return true;
}

}  // namespace engine
