/*
 * Saves and loads 8-bit pictures through stb, with the pixels tightly packed in a byte vector.
 * Both calls return false and fill `error` on failure, and leave `error` untouched on success.
 */
#include "engine/render/Png.h"

// The one place the stb image implementations are compiled.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wshadow"
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

bool Png::Write(const std::string& path, int width, int height, int channels, const std::vector<std::uint8_t>& pixels,
                std::string& error) {
  // The product is taken in size_t so a large picture cannot overflow int. A 2 x 2 RGB picture
  // needs 12 bytes; a longer buffer passes and its tail is ignored.
  if (width <= 0 || height <= 0 || (channels != 3 && channels != 4) ||
      pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(channels)) {
    error = "no picture to write";
    return false;
  }
  if (!stbi_write_png(path.c_str(), width, height, channels, pixels.data(), width * channels)) {
    error = "could not write " + path;
    return false;
  }
  return true;
}

bool Png::Read(const std::string& path, int& width, int& height, int channels, std::vector<std::uint8_t>& pixels,
               std::string& error) {
  int w = 0, h = 0, n = 0;
  // `n` receives the file's own channel count, but the data comes back with `channels` per pixel,
  // so the copy is sized by `channels`.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, channels);
  if (!data) {
    error = "could not read " + path + ": " + stbi_failure_reason();
    return false;
  }
  width = w;
  height = h;
  pixels.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(channels));
  stbi_image_free(data);
  return true;
}

}  // namespace engine
