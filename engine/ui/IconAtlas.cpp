/*
 * Draws a folder of SVG files into the cells of one texture and hands out sprites cut from it by
 * file stem. The shared state is one function-local object that Load refills, EnsureLoaded
 * refreshes when larger cells are wanted, and the lookups read. Load works in two passes, because
 * the texture can be sized only once it is known how many files rasterised. A lookup before any
 * load finds an empty map, so Get answers with the ring.
 */
#include "engine/ui/IconAtlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/Paths.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/SvgRasterizer.h"

namespace engine {

namespace {

// Empty texels between cells, so that filtering never bleeds a neighbour in.
constexpr int CellPadding = 2;

// The transparent comparator std::less<> lets the map and the set be searched with a string_view
// without building a string first.
struct State {
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
  std::shared_ptr<Texture> texture;
  std::shared_ptr<Sprite> missing;
  std::set<std::string, std::less<>> warned;
  int cellTexels = 0;
  bool loadedFromResources = false;
};

State& Current() {
  static State state;
  return state;
}

// The length test leaves a bare ".svg" as it is, so a stem is not cut down to nothing. The match
// is case-sensitive.
std::string_view Stem(std::string_view name) {
  if (name.size() > 4 && name.substr(name.size() - 4) == ".svg") name.remove_suffix(4);
  return name;
}

}  // namespace

// Drops the old icons before reading, so a folder that yields nothing leaves the atlas empty. The
// ring in `missing` survives a reload, while the cleared `warned` set lets an unknown name be
// logged again.
int IconAtlas::Load(const std::filesystem::path& folder, int cellTexels) {
  State& s = Current();
  s.sprites.clear();
  s.texture.reset();
  s.warned.clear();
  s.cellTexels = std::max(1, cellTexels);

  std::vector<std::pair<std::string, std::filesystem::path>> files;
  std::error_code error;
  // With the error code, a folder that cannot be opened gives an empty range instead of an
  // exception, and the load goes on to return 0.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_regular_file() && entry.path().extension() == ".svg") files.emplace_back(entry.path().stem().string(), entry.path());
  }
  if (error) Log::Warning("No icon folder at " + folder.string() + ": " + error.message());
  // Directory order is unspecified; sorting gives the same files the same cells on each run.
  std::sort(files.begin(), files.end());

  struct Drawn {
    std::string name;
    std::vector<std::uint8_t> rgba;
  };
  std::vector<Drawn> drawn;
  for (const auto& [name, path] : files) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    Drawn d{name, {}};
    std::string why;
    if (!SvgRasterizer::Rasterize(text.str(), s.cellTexels, s.cellTexels, d.rgba, why)) {
      Log::Warning("Icon " + path.filename().string() + " skipped: " + why);
      continue;
    }
    drawn.push_back(std::move(d));
  }
  // Leaving here also keeps `columns` from being 0 in the division below.
  if (drawn.empty()) return 0;

  // A square-ish grid of cells in one texture.
  const int count = static_cast<int>(drawn.size());
  // Ten icons give ceil(3.16) = 4 columns and (10 + 3) / 4 = 3 rows; with 96-texel cells the pitch
  // is 98 and the texture 392 x 294.
  const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
  const int rows = (count + columns - 1) / columns;
  const int pitch = s.cellTexels + CellPadding;
  auto texture = std::make_shared<Texture>(columns * pitch, rows * pitch);
  // The copies below write the cells alone, so the gaps must be cleared here.
  std::fill(texture->Pixels().begin(), texture->Pixels().end(), std::uint8_t{0});
  const float pixelsPerUnit = static_cast<float>(s.cellTexels) / IconUnits;
  for (int i = 0; i < count; ++i) {
    // Half the padding goes before each cell: with 4 columns and a pitch of 98, icon 5 starts at
    // (99, 99).
    const int x0 = (i % columns) * pitch + CellPadding / 2, y0 = (i / columns) * pitch + CellPadding / 2;
    const auto& rgba = drawn[static_cast<size_t>(i)].rgba;
    for (int y = 0; y < s.cellTexels; ++y) {
      std::copy_n(&rgba[static_cast<size_t>(y) * static_cast<size_t>(s.cellTexels) * 4u], s.cellTexels * 4,
                  &texture->Pixels()[(static_cast<size_t>(y0 + y) * static_cast<size_t>(texture->Width()) +
                                      static_cast<size_t>(x0)) * 4u]);
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = drawn[static_cast<size_t>(i)].name;
    sprite->texture = texture;
    sprite->rect = UiRect::FromPositionSize({static_cast<float>(x0), static_cast<float>(y0)},
                                            Vec2{static_cast<float>(s.cellTexels)});
    sprite->pixelsPerUnit = pixelsPerUnit;
    s.sprites.emplace(sprite->name, std::move(sprite));
  }
  texture->MarkChanged();
  s.texture = std::move(texture);
  return count;
}

// Scale 1.5 gives 144; scale 3 would give 288 and is held to 256, while zero or negative scales
// give 32.
int IconAtlas::CellTexelsFor(float canvasScale) {
  return std::clamp(static_cast<int>(std::ceil(IconUnits * std::max(canvasScale, 0.0f))), 32, 256);
}

void IconAtlas::EnsureLoaded(float canvasScale) {
  State& s = Current();
  const int wanted = CellTexelsFor(canvasScale);
  // Cells grow but do not shrink here: after scale 2 (192 texels), a canvas at scale 1 keeps the
  // sharper ones.
  if (s.loadedFromResources && s.cellTexels >= wanted) return;
  Load(Paths::ResourceDirectory() / "icons", wanted);
  // Set even if nothing was found, so a missing folder is not searched again until larger cells
  // are wanted.
  s.loadedFromResources = true;
}

std::shared_ptr<Sprite> IconAtlas::Get(std::string_view name) {
  State& s = Current();
  const std::string_view stem = Stem(name);
  if (auto it = s.sprites.find(stem); it != s.sprites.end()) return it->second;
  // insert reports true for a new name alone, which limits the log to one line per name between
  // loads.
  if (s.warned.insert(std::string(stem)).second) Log::Warning("No icon named " + std::string(stem));
  if (!s.missing) s.missing = SpriteFactory::Ring(IconUnits, IconUnits * 0.12f);
  return s.missing;
}

bool IconAtlas::Has(std::string_view name) { return Current().sprites.contains(Stem(name)); }

std::vector<std::string> IconAtlas::Names() {
  std::vector<std::string> names;
  for (const auto& [name, sprite] : Current().sprites) names.push_back(name);
  return names;
}

std::shared_ptr<Texture> IconAtlas::AtlasTexture() { return Current().texture; }

int IconAtlas::CellTexels() { return Current().cellTexels; }

void IconAtlas::Clear() {
  State& s = Current();
  s = State{};
}

}  // namespace engine
