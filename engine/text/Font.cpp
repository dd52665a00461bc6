/*
 * Turns text into positioned, rendered glyphs from an ordered chain of font files, using FreeType
 * for lookup, metrics and bitmaps and HarfBuzz for shaping. FaceFor picks a face for a code point,
 * Shape turns a run in one face into glyph indices and offsets, and Glyph renders such an index
 * into the atlas on first use. Faces load lazily through Impl::Load, so a missing file costs a
 * warning and the rest of the chain still works. Even const methods change the caches and the
 * shaping buffer without locking, so calls on one font must not overlap.
 */
#include "engine/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <array>
#include <filesystem>
#include <unordered_map>

#include "engine/base/Log.h"

namespace engine {

namespace {

FT_Library Library() {
  // One FreeType instance for the process, never torn down: fonts may outlive statics.
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) Log::Error("FreeType could not start; text will not draw");
    return l;
  }();
  return lib;
}

struct GlyphKey {
  int face;
  std::uint32_t glyph;
  int size;
  bool operator==(const GlyphKey&) const = default;
};
struct GlyphKeyHash {
  // Collisions cost only time, since equality compares all three fields. Face 2, glyph 1, size 32
  // gives 1000003 ^ 2097152 ^ 32 = 3097187.
  size_t operator()(const GlyphKey& k) const {
    return (static_cast<size_t>(k.glyph) * 1000003u) ^ (static_cast<size_t>(k.face) << 20) ^
           static_cast<size_t>(k.size);
  }
};

}  // namespace

struct Font::Impl {
  struct Face {
    FontSource source;
    // Set on the first attempt, so a bad file is opened and logged once, not on every lookup.
    bool tried = false;
    FT_Face ft = nullptr;
    hb_font_t* hb = nullptr;
    unsigned upem = 1000;
    int pixelSize = 0;  // the size FreeType is currently set to
  };
  std::vector<Face> faces;
  std::unordered_map<char32_t, int> faceOf;  // first face holding a code point, -1 for none
  std::unordered_map<GlyphKey, AtlasGlyph, GlyphKeyHash> glyphs;
  GlyphAtlas atlas{512, 4096};
  hb_buffer_t* buffer = nullptr;

  ~Impl() {
    for (auto& f : faces) {
      if (f.hb) hb_font_destroy(f.hb);
      if (f.ft) FT_Done_Face(f.ft);
    }
    if (buffer) hb_buffer_destroy(buffer);
  }

  // Null means an index out of range or a file that would not open. A returned pointer stays good
  // for the font's life, because only the constructor fills the vector.
  Face* Load(int index) {
    if (index < 0 || index >= static_cast<int>(faces.size())) return nullptr;
    Face& f = faces[static_cast<size_t>(index)];
    if (!f.tried) {
      f.tried = true;
      FT_Library lib = Library();
      if (lib && FT_New_Face(lib, f.source.path.c_str(), f.source.faceIndex, &f.ft) == 0) {
        hb_blob_t* blob = hb_blob_create_from_file(f.source.path.c_str());
        hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(f.source.faceIndex));
        f.upem = hb_face_get_upem(face);
        f.hb = hb_font_create(face);
        hb_font_set_scale(f.hb, static_cast<int>(f.upem), static_cast<int>(f.upem));
        // HarfBuzz counts references: the font keeps the face and the face keeps the blob, so the
        // local references can go.
        hb_face_destroy(face);
        hb_blob_destroy(blob);
      } else {
        f.ft = nullptr;
        Log::Warning("font file missing or unreadable: " + f.source.path);
      }
    }
    return f.ft ? &f : nullptr;
  }
};

std::string Font::FindFontFile(std::string_view fileName) {
  namespace fs = std::filesystem;
  static const std::array<const char*, 4> Likely = {"/usr/share/fonts/truetype/noto", "/usr/share/fonts/opentype/noto",
                                                    "/usr/share/fonts/truetype", "/usr/share/fonts/opentype"};
  // The error_code overloads keep a missing or unreadable folder from throwing; a walk that meets
  // an error ends, and the next root is tried.
  std::error_code ec;
  for (const char* dir : Likely) {
    fs::path p = fs::path(dir) / fileName;
    if (fs::exists(p, ec)) return p.string();
  }
  for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
    if (!fs::exists(root, ec)) continue;
    for (fs::recursive_directory_iterator it(root, ec), end; it != end && !ec; it.increment(ec))
      if (it->path().filename() == fileName) return it->path().string();
  }
  return {};
}

std::shared_ptr<Font> Font::Default(FontStyle style) {
  // These pointers are never deleted, so the default fonts survive static destruction. The chain
  // is settled on the first request for a style; fonts installed later are not picked up.
  static std::shared_ptr<Font>* cache[2] = {nullptr, nullptr};
  const int slot = style == FontStyle::Bold ? 1 : 0;
  if (!cache[slot]) {
    const std::string weight = style == FontStyle::Bold ? "Bold" : "Regular";
    // Collection face 2 is the Simplified Chinese one; Japanese and Korean forms come
    // from the same file through the language given to shaping.
    const std::vector<std::pair<std::string, int>> names = {
        {"NotoSans-" + weight + ".ttf", 0},       {"NotoSansArabic-" + weight + ".ttf", 0},
        {"NotoSansHebrew-" + weight + ".ttf", 0}, {"NotoSansThai-" + weight + ".ttf", 0},
        {"NotoSansCJK-" + weight + ".ttc", 2},    {"NotoSansSymbols2-Regular.ttf", 0}};
    std::vector<FontSource> chain;
    for (const auto& [name, index] : names) {
      std::string path = FindFontFile(name);
      if (path.empty()) {
        Log::Warning("font not installed: " + name);
        // Skipping a file shifts the later face indices: without the Arabic font, Hebrew becomes
        // face 1 instead of 2.
        continue;
      }
      chain.push_back({path, index});
    }
    cache[slot] = new std::shared_ptr<Font>(std::make_shared<Font>(std::move(chain)));
  }
  return *cache[slot];
}

std::shared_ptr<Font> Font::Create(std::vector<FontSource> chain) { return std::make_shared<Font>(std::move(chain)); }

Font::Font(std::vector<FontSource> chain) : _impl(std::make_unique<Impl>()) {
  for (auto& s : chain) _impl->faces.push_back({std::move(s)});
  _impl->buffer = hb_buffer_create();
}

Font::~Font() = default;

int Font::FaceCount() const { return static_cast<int>(_impl->faces.size()); }
const FontSource& Font::Source(int face) const { return _impl->faces.at(static_cast<size_t>(face)).source; }
bool Font::FaceAvailable(int face) const { return _impl->Load(face) != nullptr; }

std::uint32_t Font::GlyphIndex(int face, char32_t cp) const {
  Impl::Face* f = _impl->Load(face);
  // Index 0 is the missing glyph in a font, so it serves for an unavailable face too.
  return f ? FT_Get_Char_Index(f->ft, cp) : 0;
}

// The preferred face's answer is not cached because it depends on the caller; the map holds only
// the chain-order result, including -1 so that a hopeless search runs once. For a code point in
// faces 1 and 4, preferring 4 gives 4 and preferring -1 gives 1.
int Font::FaceFor(char32_t cp, int preferred) const {
  if (preferred >= 0 && GlyphIndex(preferred, cp) != 0) return preferred;
  auto it = _impl->faceOf.find(cp);
  if (it != _impl->faceOf.end()) return it->second;
  int found = -1;
  for (int i = 0; i < FaceCount(); ++i)
    if (GlyphIndex(i, cp) != 0) {
      found = i;
      break;
    }
  _impl->faceOf.emplace(cp, found);
  return found;
}

FontMetrics Font::Metrics(float pixelSize) const {
  FontMetrics m;
  for (int i = 0; i < FaceCount(); ++i) {
    Impl::Face* f = _impl->Load(i);
    if (!f) continue;
    // Only the first face that loads counts. With 1000 units per em, ascender 1000, descender -250
    // and height 1300, a size of 20 gives 20, -5 and a gap of 26 - 25 = 1.
    const float scale = pixelSize / static_cast<float>(f->ft->units_per_EM);
    m.ascender = static_cast<float>(f->ft->ascender) * scale;
    m.descender = static_cast<float>(f->ft->descender) * scale;
    m.lineGap = static_cast<float>(f->ft->height) * scale - (m.ascender - m.descender);
    if (m.lineGap < 0.0f) m.lineGap = 0.0f;
    return m;
  }
  m.ascender = pixelSize * 0.8f;
  m.descender = -pixelSize * 0.2f;
  return m;
}

void Font::Shape(int face, const char32_t* text, int textLength, int start, int length, bool rightToLeft,
                 std::uint32_t scriptTag, std::string_view language, float pixelSize,
                 std::vector<RawGlyph>& out) const {
  // A negative face, as FaceFor returns for an uncovered code point, is shaped with face 0.
  Impl::Face* f = _impl->Load(face < 0 ? 0 : face);
  if (!f || length <= 0) return;
  hb_buffer_t* buf = _impl->buffer;
  hb_buffer_clear_contents(buf);
  // The whole text goes in as context, so letters at the run's edges can join with their
  // neighbours. Clusters index the whole text, not the run: with start 5, the first character has
  // cluster 5.
  hb_buffer_add_utf32(buf, reinterpret_cast<const std::uint32_t*>(text), textLength, static_cast<unsigned>(start),
                      length);
  hb_buffer_set_direction(buf, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_set_script(buf, static_cast<hb_script_t>(scriptTag));
  hb_buffer_set_language(buf, language.empty() ? hb_language_from_string("en", -1)
                                               : hb_language_from_string(language.data(),
                                                                         static_cast<int>(language.size())));
  hb_shape(f->hb, buf, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
  // HarfBuzz was scaled to units per em, so positions arrive in font units: an advance of 600 at
  // 1000 units and 20 pixels becomes 12. After shaping, the codepoint field holds a glyph index,
  // and right-to-left runs come out in visual order.
  const float scale = pixelSize / static_cast<float>(f->upem);
  out.reserve(out.size() + count);
  for (unsigned i = 0; i < count; ++i)
    out.push_back({info[i].codepoint, info[i].cluster, static_cast<float>(pos[i].x_advance) * scale,
                   static_cast<float>(pos[i].x_offset) * scale, static_cast<float>(pos[i].y_offset) * scale});
}

GlyphAtlas& Font::Atlas() { return _impl->atlas; }

// Failures are cached as well, so a glyph that cannot be rendered is not tried again until the map
// is cleared. The returned reference survives growth of the map but not that clearing, which a
// later call may cause, so copy what must last.
const AtlasGlyph& Font::Glyph(int face, std::uint32_t glyph, int pixelSize) {
  const GlyphKey key{face, glyph, pixelSize};
  auto it = _impl->glyphs.find(key);
  if (it != _impl->glyphs.end()) return it->second;
  AtlasGlyph g;
  Impl::Face* f = _impl->Load(face);
  if (f && pixelSize > 0) {
    if (f->pixelSize != pixelSize) {
      FT_Set_Pixel_Sizes(f->ft, 0, static_cast<FT_UInt>(pixelSize));
      f->pixelSize = pixelSize;
    }
    // Light hinting moves outlines only vertically, so shaped advances still line up.
    if (FT_Load_Glyph(f->ft, glyph, FT_LOAD_TARGET_LIGHT) == 0 &&
        FT_Render_Glyph(f->ft->glyph, FT_RENDER_MODE_NORMAL) == 0) {
      const FT_Bitmap& bm = f->ft->glyph->bitmap;
      g.left = f->ft->glyph->bitmap_left;
      g.top = f->ft->glyph->bitmap_top;
      if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
        const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
        if (!_impl->atlas.Add(bm.buffer, w, h, bm.pitch, g)) {
          // The atlas is at its largest: start over; texts ask again for what they need.
          _impl->glyphs.clear();
          // Map and atlas are emptied together, since the glyphs cached so far were placed in the
          // atlas being reset.
          _impl->atlas.Reset();
          _impl->atlas.Add(bm.buffer, w, h, bm.pitch, g);
        }
      }
    }
  }
  return _impl->glyphs.emplace(key, g).first->second;
}

}  // namespace engine
