/*
 * Builds the eight playable cities as templates, each a root object carrying spawners, street
 * blocks, edges and traffic rather than finished buildings. A city function declares storey and
 * roof styles, registers them as templates, groups their names into a Kind, and places spawners
 * that refer to those templates and stack the storeys later. Plan positions are written at drawn
 * size and pass through Lot, which halves x and z but leaves heights alone; street blocks and
 * edges are in full city metres. Register pairs each name with its builder by position, and City
 * registers on demand before looking a template up.
 */
#include "content/city/CityTemplates.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/city/CityBlocks.h"
#include "content/city/CityCables.h"
#include "content/city/CityLooks.h"
#include "content/city/CityMeshes.h"
#include "content/city/CityParts.h"
#include "content/city/RocketPad.h"
#include "content/traffic/TrafficTemplates.h"
#include "content/weapons/aircraft/AirDefence.h"
#include "content/weapons/aircraft/SteeredAircraft.h"
#include "engine/base/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/city/BillboardSpawner.h"
#include "game/city/BuildingSpawner.h"
#include "game/city/BuildingToSpawn.h"
#include "game/city/CityBlockSpawner.h"
#include "game/city/CitySpawner.h"
#include "game/city/CombineShatterMesh.h"
#include "game/city/DestroyPiece.h"
#include "game/city/VezazIduvSpawner.h"
#include "game/core/Layers.h"

namespace CityTemplates {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vec3;
namespace M = CityMeshes;
using namespace CityParts;

// ---------------------------------------------------------------- city pieces

/// `base` in other colours: a street of the same storeys painted differently.
StoreyStyle Repainted(StoreyStyle base, const Color& wall, std::optional<Color> trim = std::nullopt) {
  // The base comes in by value, so the caller's style stays as it was and the result keeps its
  // size, windows, mass and piece count. That is why one footprint can serve every repaint of a
  // style. Without a trim argument the base's trim stays.
  base.wall = wall;
  if (trim) base.trim = *trim;
  return base;
}

// The recipe for one sort of building: which storeys it may use and how many to stack. The
// footprint is at drawn size, and the functions that use it apply BuildingScale. The cities set it
// in a separate statement after the braces; a Kind left at the default claims a 6 by 5 lot, 3 by
// 2.5 m as it stands, whatever its storeys measure.
struct Kind {
  std::vector<std::string> storeys;  // storey template names
  int minStories = 1;
  int maxStories = 3;
  bool noRoof = false;
  Vec3 footprint{6.0f, 3.0f, 5.0f};
};

// Places a spawner and copies the Kind's choices into it; no storeys are created here. Each name
// must already be registered, which holds because the names are the return values of
// StoreyTemplate. A null parent makes the spawner a root, as ScatterBuilding needs.
GameObject& AddBuildingSpawner(Scene& store, engine::Transform* parent, const Vec3& at, const Kind& k) {
  GameObject& go = store.CreateObject("BuildingSpawner", parent);
  // Lot scales only x and z, so the ground height in at.y arrives unchanged: plan {-28, G, 7}
  // stands at {-14, G, 3.5}.
  go.transform().SetLocalPosition(Lot(at));
  auto& spawner = go.AddComponent<BuildingSpawner>();
  for (const std::string& s : k.storeys) spawner._buildings.emplace_back(&engine::Templates::Get(s));
  spawner._minStories = k.minStories;
  spawner._maxStories = k.maxStories;
  spawner._noRoof = k.noRoof;
  // The footprint lets the type-driven scatter see this lot before its storeys exist.
  GameObject& foot = store.CreateObject("Footprint", &go.transform());
  foot.SetLayer(Layers::IgnoreRaycast);  // rays pass the footprints
  auto& box = foot.AddComponent<engine::BoxCollider>();
  // As a trigger the box marks the lot without pushing anything that touches it.
  box.SetIsTrigger(true);
  // Half of the 1.2 height, so the box rests on the spawner's origin instead of sinking into the
  // ground.
  box.SetCenter({0.0f, 0.6f, 0.0f});
  // The spawner object itself is unscaled, so the scale is applied to the numbers: a 6 by 5 storey
  // gives a box of 3 by 2.5 m. The height is fixed and ignores footprint.y.
  box.SetSize({k.footprint.x * BuildingScale, 1.2f, k.footprint.z * BuildingScale});
  return go;
}

/// A billboard standing on its own lot, at the buildings' scale; it puts up one of `variants`.
void AddBillboardLot(Scene& store, GameObject& city, const Vec3& plan, std::initializer_list<int> variants) {
  GameObject& sign = store.CreateObject("BillboardSpawner", &city.transform());
  sign.transform().SetLocalPosition(Lot(plan));
  // Here the scale sits on the object, unlike the building spawners, because the billboard is
  // drawn at full size.
  sign.transform().SetLocalScale(Vec3(BuildingScale));
  auto& spawner = sign.AddComponent<BillboardSpawner>();
  for (int v : variants) spawner._billboards.emplace_back(&BillboardTemplate(v));
}

/// A building template for the type-driven scatter: a spawner that knows its footprint.
BuildingToSpawn& ScatterBuilding(const std::string& name, const Kind& k) {
  // The lambda captures the name and the Kind by value, so the builder does not depend on the
  // caller's locals still being alive when it runs. A name is registered only once, so a second
  // call with the same name and another Kind would keep the first one's building.
  Ensure(name, [name, k](Scene& store) -> GameObject& {
    GameObject& go = AddBuildingSpawner(store, nullptr, Vec3{0.0f}, k);
    // AddBuildingSpawner names its object "BuildingSpawner"; the template's root takes the
    // template's own name instead.
    go.name = name;
    auto& b = go.AddComponent<BuildingToSpawn>();
    // Half sizes with a margin of 0.4 drawn units on every side, then scaled. A chalet of 5 by 4.5
    // gives (2.5 + 0.4) * 0.5 = 1.45 and (2.25 + 0.4) * 0.5 = 1.325, so 0.2 m stays free around
    // it.
    b._dimensions = {(k.footprint.x * 0.5f + 0.4f) * BuildingScale, (k.footprint.z * 0.5f + 0.4f) * BuildingScale};
    return go;
  });
  // The dereference relies on the builder above having added the component, so the name must not
  // belong to a template registered elsewhere without one.
  return *engine::Templates::Get(name).GetComponent<BuildingToSpawn>();
}

// Sets three background spawners side by side, 35 m apart, all choosing from the same node
// templates. Neither x0 nor z goes through Lot, since the street blocks keep their full size.
void AddStreetBlocks(Scene& store, GameObject& city, const std::vector<GameObject*>& nodes, float z) {
  for (float x0 : {-52.0f, -17.0f, 18.0f}) {
    GameObject& go = store.CreateObject("CityBlockSpawner", &city.transform());
    go.transform().SetLocalPosition({x0, G, z});
    auto& s = go.AddComponent<CityBlockSpawner>();
    for (GameObject* n : nodes) s._nodes.emplace_back(n);
  }
}

// Surrounds the city with trigger volumes carrying DestroyPiece, in full city metres. The side
// walls have their inner faces at x = -75 and 75, and the floor volume has its top at y = -20, so
// all three stay well outside the buildings, whose lots stand within about 31 m of the centre.
void AddEdges(Scene& store, GameObject& city) {
  struct Volume {
    Vec3 centre, size;
  };
  for (const Volume& v : {Volume{{-80.0f, 20.0f, 0.0f}, {10.0f, 200.0f, 200.0f}},
                          Volume{{80.0f, 20.0f, 0.0f}, {10.0f, 200.0f, 200.0f}},
                          Volume{{0.0f, -25.0f, 0.0f}, {400.0f, 10.0f, 400.0f}}}) {
    GameObject& go = store.CreateObject("DestroyPiece", &city.transform());
    go.transform().SetLocalPosition(v.centre);
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize(v.size);
    go.AddComponent<DestroyPiece>();
  }
}

// Gives the city one object for merged debris: CombineShatterMesh on the parent, and a child
// renderer it is pointed at. The renderer starts with a new, empty mesh of its own, so it draws
// nothing at first and shares no geometry with another city.
void AddMerger(Scene& store, GameObject& city) {
  GameObject& merger = store.CreateObject("CombineShatterMesh", &city.transform());
  GameObject& mesh = store.CreateObject("mesh", &merger.transform());
  auto& r = mesh.AddComponent<engine::MeshRenderer>();
  r.mesh = std::make_shared<engine::Mesh>();
  r.SetSharedMaterial(CityMaterial());
  auto& c = merger.AddComponent<CombineShatterMesh>();
  c._shatteredBuildingMF = &r;
}

// The common start of every city. The name given here matches the one in CityNames under which the
// city is registered.
GameObject& CityRoot(Scene& store, const std::string& name) {
  GameObject& city = store.CreateObject(name);
  AddMerger(store, city);
  AddEdges(store, city);
  return city;
}

// ---------------------------------------------------------------- the cities

GameObject& Downtown(Scene& store) {
  // Two rows of high buildings: eight lots in front, alternating towers and offices, and five more
  // towers behind.
  GameObject& city = CityRoot(store, "Downtown");
  const RoofStyle flat{.kind = RoofKind::Flat, .top = Hex(0x4F5257), .side = Hex(0x6B6F75), .height = 0.5f, .billboard = true};
  const RoofStyle tank{.kind = RoofKind::Tank, .top = Hex(0x5A5D62), .side = Hex(0x74777C), .height = 0.45f};
  const StoreyStyle glass{.size = {6.0f, 3.2f, 5.0f}, .wall = Hex(0x9AA7B4), .trim = Hex(0x6E7B88),
                          .glass = Hex(0x2F6690), .frame = Hex(0xD9E2EA), .winH = 2.2f, .winY = 0.45f, .band = true};
  const StoreyStyle brick{.size = {5.5f, 3.0f, 5.0f}, .wall = Hex(0xA4553C), .trim = Hex(0xD8CBB5),
                          .glass = Hex(0x33475B), .cols = 3};
  const StoreyStyle stone{.size = {5.5f, 3.0f, 5.0f}, .wall = Hex(0xD9D0C1), .trim = Hex(0x8C8274),
                          .glass = Hex(0x3D5A73), .cols = 4, .winW = 0.8f};
  // A roof is shaped to the storey size passed in, so the flat style is registered under two
  // names: one 6 wide for the glass storey, one 5.5 wide for the stone storey.
  Kind towers{{StoreyTemplate("DowntownGlass", glass, RoofTemplate("DowntownFlatRoof", flat, glass.size))}, 5, 10};
  towers.footprint = glass.size;
  Kind offices{{StoreyTemplate("DowntownBrick", brick, RoofTemplate("DowntownTankRoof", tank, brick.size)),
                StoreyTemplate("DowntownStone", stone, RoofTemplate("DowntownFlatRoofB", flat, stone.size))},
               3, 7};
  // Brick and stone storeys have the same size, so the brick footprint is right whichever one is
  // used. Keep the sizes equal when changing either.
  offices.footprint = brick.size;
  int i = 0;
  // Plan x runs -28, -20 up to 28, which stands as -14 to 14 in steps of 4 m. Even i gives towers
  // at -28, -12, 4 and 20, odd i gives offices. A step of 8 is exact in float, so the last lot at
  // 28 is included.
  for (float x = -28.0f; x <= 28.0f; x += 8.0f, ++i)
    AddBuildingSpawner(store, &city.transform(), {x, G, 0.0f}, i % 2 == 0 ? towers : offices);
  for (float x = -24.0f; x <= 24.0f; x += 12.0f) AddBuildingSpawner(store, &city.transform(), {x, G, 7.0f}, towers);
  const Palette p{Hex(0x7D8288), Hex(0xA9ADB2), Hex(0x8796A8), Hex(0x5D6D80), Hex(0xB7CCE0), Hex(0x4E8B4A)};
  AddStreetBlocks(store, city,
                  {&StreetBlockTemplate("DowntownSkylineA", BlockKind::Skyline, p, 1),
                   &StreetBlockTemplate("DowntownSkylineB", BlockKind::Skyline, p, 2),
                   &StreetBlockTemplate("DowntownPlaza", BlockKind::Plaza, p, 3)},
                  45.0f);
  AddCable(store, city, -33.0f, -29.0f, -4.0f, 6.0f);
  AddCable(store, city, 30.0f, 35.5f, -4.0f, 6.0f);
  TrafficTemplates::AddTraffic(store, city, G, {.airHeight = 27.5f, .props = {-15.0f, -9.5f, -4.0f, 2.5f, 8.0f, 13.5f}});
  return city;
}

GameObject& Desert(Scene& store) {
  // Low huts scattered around the middle, framed by one minaret on each side.
  GameObject& city = CityRoot(store, "DesertTown");
  const StoreyStyle adobe{.size = {4.5f, 2.8f, 4.0f}, .wall = Hex(0xD9A86C), .trim = Hex(0xB9824A),
                          .glass = Hex(0x3B2A1E), .frame = Hex(0xE9C89A), .cols = 2, .winW = 0.7f, .winH = 0.9f,
                          .winY = 1.2f, .door = true, .pieces = 10, .mass = 14.0f};
  const StoreyStyle pink = Repainted(adobe, Hex(0xE3A587), Hex(0xC27A5B));
  const StoreyStyle tower{.size = {3.6f, 3.0f, 3.6f}, .wall = Hex(0xCFA070), .trim = Hex(0xB9824A),
                          .glass = Hex(0x3B2A1E), .frame = Hex(0xE9C89A), .cols = 1, .winW = 0.7f, .winH = 0.9f,
                          .winY = 1.2f, .door = false, .pieces = 10, .mass = 14.0f};
  const RoofStyle dome{.kind = RoofKind::Dome, .top = Hex(0xF2EDE4), .side = Hex(0xE2D8C8), .height = 1.8f};
  const RoofStyle flat{.kind = RoofKind::Flat, .top = Hex(0xC99A62), .side = Hex(0xB9824A), .height = 0.35f};
  // Huts are placed whole, so unlike the storeys they need no Kind or BuildingSpawner; the scatter
  // keeps pointers to these templates.
  auto& hutA = HutTemplate("DesertHutA", adobe, &flat);
  auto& hutB = HutTemplate("DesertHutB", pink, &dome);
  GameObject& scatter = store.CreateObject("VezazIduvSpawner", &city.transform());
  scatter.transform().SetLocalPosition({0.0f, G, 0.0f});
  auto& v = scatter.AddComponent<VezazIduvSpawner>();
  v._buildingsToSpawn = {&hutA, &hutB};
  v._numberToSpawn = 16;
  // Lot turns this into 9.5 by 1.5 m, short of the minarets, which stand at 12.25 with their inner
  // walls at 11.35.
  v._spawnRange = Lot({19.0f, 0.0f, 3.0f});
  Kind minaret{{StoreyTemplate("DesertTower", tower, RoofTemplate("DesertDome", dome, tower.size))}, 3, 6};
  minaret.footprint = tower.size;
  for (float x : {-24.5f, 24.5f}) AddBuildingSpawner(store, &city.transform(), {x, G, 0.0f}, minaret);
  const Palette p{Hex(0xE2C48E), Hex(0xD8B57E), Hex(0xD9B57A), Hex(0xCB9B63), Hex(0x9C6B3E), Hex(0x6E9A48)};
  AddStreetBlocks(store, city,
                  {&StreetBlockTemplate("DesertDunes", BlockKind::Desert, p, 11),
                   &StreetBlockTemplate("DesertDunesB", BlockKind::Desert, p, 12)},
                  40.0f);
  AddBillboardLot(store, city, {-21.0f, G, 4.0f}, {0, 2});
  // The desert town's air defence: a SAM site out past each minaret.
  for (float x : {-15.2f, 15.2f}) AirDefence::AddSAMSite(store, city, {x, G, -1.2f});
  TrafficTemplates::AddTraffic(store, city, G, {.props = {-13.0f, -6.0f, 4.0f, 11.0f}});
  return city;
}

GameObject& Valley(Scene& store) {
  // The homes leave the middle open: the innermost plan x of 32 stands at 16, and with a half
  // width of 1.25 its wall is at 14.75, just clear of the valley's edge at about 14.
  GameObject& city = CityRoot(store, "ValleyCity");
  const StoreyStyle flats{.size = {5.0f, 3.0f, 4.5f}, .wall = Hex(0xEFE3C8), .trim = Hex(0x3D8C8C),
                          .glass = Hex(0x2D5D6E), .cols = 3, .winW = 0.9f};
  const StoreyStyle teal = Repainted(flats, Hex(0x7FB7B0), Hex(0xEFE3C8));
  const RoofStyle gable{.kind = RoofKind::Gable, .top = Hex(0xB5523B), .side = Hex(0x8C3E2D), .height = 1.8f};
  const RoofStyle flat{.kind = RoofKind::Flat, .top = Hex(0x5E6B6B), .side = Hex(0x4E5A5A), .height = 0.4f, .billboard = true};
  Kind homes{{StoreyTemplate("ValleyFlats", flats, RoofTemplate("ValleyGable", gable, flats.size)),
              StoreyTemplate("ValleyTeal", teal, RoofTemplate("ValleyFlatRoof", flat, teal.size))},
             2, 6};
  homes.footprint = flats.size;
  // The valley under the bridge is some 28 m wide: the homes stand on the rims either side.
  for (float x : {-62.0f, -56.0f, -50.0f, -44.0f, -38.0f, -32.0f, 32.0f, 38.0f, 44.0f, 50.0f, 56.0f, 62.0f})
    AddBuildingSpawner(store, &city.transform(), {x, G, 0.0f}, homes);
  // The bridge over the valley: a deck on piers, high above the rooftops.
  auto deck = std::make_shared<engine::Mesh>();
  // The deck's slab runs from y -0.6 to 0.6 in the mesh's own units; the other parts are placed
  // against those two faces, so a change of thickness must be carried through to them, to the
  // collider and to deckHeight below.
  M::AddBox(*deck, {0.0f, 0.0f, 0.0f}, {90.0f, 1.2f, 6.0f}, Hex(0x7C7C7C), Hex(0x9A9A9A));
  M::AddBox(*deck, {0.0f, 0.9f, -2.9f}, {90.0f, 0.6f, 0.2f}, Hex(0xC2412D), Hex(0xC2412D));
  // Each pier spans y -31.5 to -0.5, overlapping the slab's underside by 0.1 so no gap shows. Once
  // scaled and raised, the feet are 3.75 m below G, which carries the inner pair at x = -4 and 4
  // down into the valley.
  for (float x : {-36.0f, -8.0f, 8.0f, 36.0f})
    M::AddBox(*deck, {x, -16.0f, 0.0f}, {2.4f, 31.0f, 3.0f}, Hex(0x8E8E8E), Hex(0xA6A6A6));
  // A truss along the front of the deck.
  for (float x = -44.0f; x <= 44.0f; x += 4.0f) {
    // Posts run from y 0.6, the top of the slab, to 3.8, the middle of the rail added after the
    // loop.
    M::AddBox(*deck, {x, 2.2f, -2.9f}, {0.25f, 3.2f, 0.25f}, Hex(0xC2412D), Hex(0xC2412D));
    M::AddBox(*deck, {x + 2.0f, 2.2f, -2.9f}, {0.18f, 3.2f, 0.18f}, Hex(0xA8371F), Hex(0xA8371F));
  }
  M::AddBox(*deck, {0.0f, 3.8f, -2.9f}, {90.0f, 0.35f, 0.3f}, Hex(0xC2412D), Hex(0xC2412D));
  GameObject& bridge = MeshObject(store, "Bridge", &city.transform(), M::Finish(deck));
  // Lot does not touch y, so the height is scaled by hand: 24 drawn units put the deck's centre 12
  // m above the ground. In depth 6 becomes 3.
  bridge.transform().SetLocalPosition(Lot({0.0f, G + 24.0f * BuildingScale, 6.0f}));
  bridge.transform().SetLocalScale(Vec3(BuildingScale));
  auto& box = bridge.AddComponent<engine::BoxCollider>();
  // The same numbers as the slab, in the mesh's unscaled units. The piers and the truss lie
  // outside this box.
  box.SetSize({90.0f, 1.2f, 6.0f});
  const Palette p{Hex(0x6E9E4F), Hex(0xB5B0A1), Hex(0xEFE3C8), Hex(0x7FB7B0), Hex(0xB5523B), Hex(0x3F7F3A)};
  AddStreetBlocks(store, city,
                  {&StreetBlockTemplate("ValleyHouses", BlockKind::Houses, p, 21),
                   &StreetBlockTemplate("ValleyPark", BlockKind::Park, p, 22)},
                  40.0f);
  AddCable(store, city, 40.0f, 54.0f, -4.0f, 5.0f);
  // The road crosses the valley on the bridge's deck.
  TrafficTemplates::AddTraffic(store, city, G,
                               {.left = -21.0f, .right = 21.0f, .farLane = 3.7f, .nearLane = 2.6f,
                                .deckHeight = G + 24.0f * BuildingScale + 0.3f, .props = {-27.0f, 27.0f}});
  return city;
}

GameObject& Snowy(Scene& store) {
  // Nothing is placed by hand among the houses here: two scatter templates, low chalets and taller
  // lodges, go to a CitySpawner that distributes them.
  GameObject& city = CityRoot(store, "SnowyTown");
  const StoreyStyle chalet{.size = {5.0f, 2.8f, 4.5f}, .wall = Hex(0x8B4A2B), .trim = Hex(0xF2F2EE),
                           .glass = Hex(0xF6D36B), .frame = Hex(0xF2F2EE), .cols = 2, .winW = 1.0f, .winH = 1.1f,
                           .winY = 1.0f, .door = true, .mass = 16.0f};
  const StoreyStyle red = Repainted(chalet, Hex(0xB23A2E));
  // The chalet again without its door, used for the lodges.
  const StoreyStyle upper{.size = {5.0f, 2.8f, 4.5f}, .wall = Hex(0x8B4A2B), .trim = Hex(0xF2F2EE),
                          .glass = Hex(0xF6D36B), .frame = Hex(0xF2F2EE), .cols = 2, .winW = 1.0f, .winH = 1.1f,
                          .winY = 1.0f, .door = false, .mass = 16.0f};
  const RoofStyle snow{.kind = RoofKind::Gable, .top = Hex(0xF7F9FB), .side = Hex(0x5B3A25), .height = 2.2f};
  Kind chalets{{StoreyTemplate("SnowChalet", chalet, RoofTemplate("SnowRoof", snow, chalet.size)),
                StoreyTemplate("SnowChaletRed", red, RoofTemplate("SnowRoofB", snow, red.size))},
               1, 3};
  chalets.footprint = chalet.size;
  Kind lodges{{StoreyTemplate("SnowLodge", upper, RoofTemplate("SnowRoofC", snow, upper.size))}, 2, 5};
  lodges.footprint = upper.size;
  GameObject& scatter = store.CreateObject("CitySpawner", &city.transform());
  auto& cs = scatter.AddComponent<CitySpawner>();
  // One city type offering both lots. The spawner holds pointers to the BuildingToSpawn components
  // on the templates, whose sizes tell it how much room each lot takes.
  cs._cityTypes.push_back({{&ScatterBuilding("SnowChaletLot", chalets), &ScatterBuilding("SnowLodgeLot", lodges)}});
  cs._selectedCity = 0;
  const Palette p{Hex(0xE9EEF3), Hex(0xCED6DE), Hex(0x8B4A2B), Hex(0xB23A2E), Hex(0xF7F9FB), Hex(0x2F5D45)};
  AddStreetBlocks(store, city,
                  {&StreetBlockTemplate("SnowPines", BlockKind::Snow, p, 31), &StreetBlockTemplate("SnowPinesB", BlockKind::Snow, p, 32),
                   &StreetBlockTemplate("SnowHouses", BlockKind::Houses, p, 33)},
                  40.0f);
  AddCable(store, city, -35.0f, -29.0f, -4.0f, 5.5f);
  AddCable(store, city, 24.0f, 30.0f, -4.0f, 5.5f);
  TrafficTemplates::AddTraffic(store, city, G, {.props = {-12.0f, -3.5f, 6.0f, 14.0f}});
  return city;
}

GameObject& Moon(Scene& store) {
  // Scattered pods in the middle with two towers on each side, at 12 and 15 m from the centre once
  // scaled.
  GameObject& city = CityRoot(store, "MoonBase");
  const StoreyStyle module{.size = {4.5f, 2.6f, 4.5f}, .wall = Hex(0xE6E9EE), .trim = Hex(0x9AA3AD),
                           .glass = Hex(0x7FDBFF), .frame = Hex(0x5B6570), .cols = 2, .winW = 0.8f, .winH = 0.8f,
                           .winY = 1.1f, .mass = 12.0f};
  const StoreyStyle orange = Repainted(module, Hex(0xF08A3C), Hex(0xE6E9EE));
  const StoreyStyle tower{.size = {3.5f, 3.2f, 3.5f}, .wall = Hex(0xE6E9EE), .trim = Hex(0x9AA3AD),
                          .glass = Hex(0x7FDBFF), .frame = Hex(0x5B6570), .cols = 2, .winW = 0.8f, .winH = 1.0f,
                          .winY = 1.0f, .band = true, .mass = 12.0f};
  const RoofStyle dome{.kind = RoofKind::Dome, .top = Hex(0xBFE9FF), .side = Hex(0xA7B2BC), .height = 2.2f};
  const RoofStyle spire{.kind = RoofKind::Spire, .top = Hex(0xD8DDE3), .side = Hex(0x9AA3AD), .height = 2.5f};
  auto& podA = HutTemplate("MoonPod", module, &dome);
  // A null roof leaves this pod without one; only the white pod carries the dome.
  auto& podB = HutTemplate("MoonPodOrange", orange, nullptr);
  GameObject& scatter = store.CreateObject("VezazIduvSpawner", &city.transform());
  scatter.transform().SetLocalPosition({0.0f, G, 0.0f});
  auto& v = scatter.AddComponent<VezazIduvSpawner>();
  v._buildingsToSpawn = {&podA, &podB};
  v._numberToSpawn = 12;
  // Stands for 9 by 1.25 m, inside the inner towers at 12 m.
  v._spawnRange = Lot({18.0f, 0.0f, 2.5f});
  Kind towers{{StoreyTemplate("MoonTower", tower, RoofTemplate("MoonSpire", spire, tower.size))}, 3, 7};
  towers.footprint = tower.size;
  for (float x : {-30.0f, -24.0f, 24.0f, 30.0f}) AddBuildingSpawner(store, &city.transform(), {x, G, 0.0f}, towers);
  const Palette p{Hex(0x9A9A9E), Hex(0x8A8A8E), Hex(0xE6E9EE), Hex(0xBFE9FF), Hex(0x9AA3AD), Hex(0x6F6F74)};
  AddStreetBlocks(store, city, {&StreetBlockTemplate("MoonCraters", BlockKind::Moon, p, 41),
                                &StreetBlockTemplate("MoonCratersB", BlockKind::Moon, p, 42)},
                  40.0f);
  // Behind the pods, where it stands clear of them.
  AddRocketLaunchPad(store, city, {-5.0f, G, 4.0f});
  TrafficTemplates::AddTraffic(store, city, G, {.airHeight = 0.0f, .props = {-8.0f, 9.0f}});
  return city;
}

GameObject& Suburb(Scene& store) {
  // One scatter lot whose four storey colours share a size, so the footprint of the first fits
  // them all.
  GameObject& city = CityRoot(store, "Suburb");
  const StoreyStyle house{.size = {5.0f, 2.7f, 4.5f}, .wall = Hex(0xF3E9D2), .trim = Hex(0xFFFFFF),
                          .glass = Hex(0x6FA8DC), .cols = 2, .winW = 1.1f, .winH = 1.2f, .winY = 0.9f, .door = true,
                          .ledge = false, .mass = 16.0f};
  const StoreyStyle blue = Repainted(house, Hex(0xA9C6E8));
  const StoreyStyle green = Repainted(house, Hex(0xB9D7A8));
  const StoreyStyle yellow = Repainted(house, Hex(0xF6D68A));
  const RoofStyle grey{.kind = RoofKind::Gable, .top = Hex(0x59606B), .side = Hex(0x454B55), .height = 1.7f};
  const RoofStyle red{.kind = RoofKind::Gable, .top = Hex(0xB5523B), .side = Hex(0x8C3E2D), .height = 1.7f};
  Kind houses{{StoreyTemplate("SuburbHouse", house, RoofTemplate("SuburbRoofGrey", grey, house.size)),
               StoreyTemplate("SuburbHouseBlue", blue, RoofTemplate("SuburbRoofRed", red, blue.size)),
               StoreyTemplate("SuburbHouseGreen", green, RoofTemplate("SuburbRoofGreyB", grey, green.size)),
               StoreyTemplate("SuburbHouseYellow", yellow, RoofTemplate("SuburbRoofRedB", red, yellow.size))},
              1, 3};
  houses.footprint = house.size;
  GameObject& scatter = store.CreateObject("CitySpawner", &city.transform());
  auto& cs = scatter.AddComponent<CitySpawner>();
  cs._cityTypes.push_back({{&ScatterBuilding("SuburbLot", houses)}});
  // The palette's fields are in the order ground, pavement, three accents, foliage; the accents
  // repeat the house, blue and red roof colours so the background matches the streets.
  const Palette p{Hex(0x7DB35A), Hex(0xBDB8AE), Hex(0xF3E9D2), Hex(0xA9C6E8), Hex(0xB5523B), Hex(0x3F8A3A)};
  AddStreetBlocks(store, city,
                  {&StreetBlockTemplate("SuburbHouses", BlockKind::Houses, p, 51), &StreetBlockTemplate("SuburbHousesB", BlockKind::Houses, p, 52),
                   &StreetBlockTemplate("SuburbPark", BlockKind::Park, p, 53)},
                  40.0f);
  AddCable(store, city, -33.0f, -27.5f, -4.0f, 5.0f);
  AddCable(store, city, 26.0f, 32.0f, -4.0f, 5.0f);
  AddBillboardLot(store, city, {29.0f, G, 4.0f}, {1});
  TrafficTemplates::AddTraffic(store, city, G, {.props = {-14.0f, -2.0f, 5.5f, 12.0f}, .wheel = true, .wheelX = -8.0f});
  return city;
}

GameObject& Port(Scene& store) {
  // Wide sheds along the front, with thin, tall chimneys set slightly deeper at plan z 2, which
  // stands at 1 m.
  GameObject& city = CityRoot(store, "IndustrialPort");
  const StoreyStyle shed{.size = {9.0f, 3.6f, 6.0f}, .wall = Hex(0x4F7C82), .trim = Hex(0x2F4C50),
                         .glass = Hex(0xC9D6D8), .cols = 5, .winW = 1.0f, .winH = 0.6f, .winY = 2.6f, .door = true,
                         .pieces = 12, .mass = 28.0f};
  const StoreyStyle rust = Repainted(shed, Hex(0xA5532E), Hex(0x6B3520));
  const StoreyStyle chimney{.size = {2.2f, 3.0f, 2.2f}, .wall = Hex(0xB8B1A6), .trim = Hex(0xC0392B),
                            .glass = Hex(0xC0392B), .winH = 0.6f, .winY = 1.0f, .band = true, .pieces = 8,
                            .mass = 10.0f};
  const RoofStyle saw{.kind = RoofKind::Gable, .top = Hex(0x7A8B8E), .side = Hex(0x5B6A6D), .height = 1.2f, .billboard = true};
  const RoofStyle flat{.kind = RoofKind::Flat, .top = Hex(0x3A3A3A), .side = Hex(0x555555), .height = 0.4f};
  Kind sheds{{StoreyTemplate("PortShed", shed, RoofTemplate("PortShedRoof", saw, shed.size)),
              StoreyTemplate("PortShedRust", rust, RoofTemplate("PortShedRoofB", saw, rust.size))},
             1, 3};
  sheds.footprint = shed.size;
  Kind chimneys{{StoreyTemplate("PortChimney", chimney, RoofTemplate("PortChimneyTop", flat, chimney.size))}, 5, 9};
  chimneys.footprint = chimney.size;
  for (float x : {-27.0f, -16.0f, 5.0f, 16.0f}) AddBuildingSpawner(store, &city.transform(), {x, G, 0.0f}, sheds);
  for (float x : {-21.5f, -5.0f, 27.0f}) AddBuildingSpawner(store, &city.transform(), {x, G, 2.0f}, chimneys);
  const Palette p{Hex(0x6B6B6B), Hex(0x8A8A8A), Hex(0xC0392B), Hex(0x2E86C1), Hex(0xE0A030), Hex(0x4E6B4A)};
  AddStreetBlocks(store, city,
                  {&StreetBlockTemplate("PortContainers", BlockKind::Port, p, 61), &StreetBlockTemplate("PortContainersB", BlockKind::Port, p, 62),
                   &StreetBlockTemplate("PortQuay", BlockKind::Harbour, p, 63)},
                  40.0f);
  AddCable(store, city, -11.0f, -1.0f, -4.0f, 7.0f);
  // The port guards its sky: a SAM site beyond the sheds at either end of the quay.
  for (float x : {-17.4f, 16.2f}) AirDefence::AddSAMSite(store, city, {x, G, -1.2f});
  TrafficTemplates::AddTraffic(store, city, G, {.props = {-12.0f, -7.5f, 1.0f, 9.5f, 13.0f}});
  return city;
}

GameObject& Harbour(Scene& store) {
  // A tight row of painted houses on the left, a lighthouse at its end, and boats to the right of
  // it.
  GameObject& city = CityRoot(store, "Harbour");
  const StoreyStyle town{.size = {4.0f, 3.0f, 4.0f}, .wall = Hex(0xF7C59F), .trim = Hex(0xFFFFFF),
                         .glass = Hex(0x2A4D69), .cols = 2, .winW = 0.8f, .mass = 16.0f};
  std::vector<Color> walls{Hex(0xF7C59F), Hex(0x8EC5E6), Hex(0xF49D9D), Hex(0xB8E0B6), Hex(0xFFE29A)};
  const RoofStyle tiles{.kind = RoofKind::Gable, .top = Hex(0xA0432E), .side = Hex(0x7C3424), .height = 1.6f};
  Kind houses;
  houses.minStories = 2;
  houses.maxStories = 5;
  houses.footprint = town.size;
  for (size_t i = 0; i < walls.size(); ++i) {
    const StoreyStyle s = Repainted(town, walls[i]);
    // The index keeps the names distinct, giving HarbourHouse0 with HarbourHouse0Roof up to 4.
    // Templates are registered once per name, so a shared name would lose the other colours.
    const std::string n = "HarbourHouse" + std::to_string(i);
    houses.storeys.push_back(StoreyTemplate(n, s, RoofTemplate(n + "Roof", tiles, s.size)));
  }
  const StoreyStyle light{.size = {3.0f, 3.0f, 3.0f}, .wall = Hex(0xF5F5F5), .trim = Hex(0xD62828),
                          .glass = Hex(0xD62828), .winH = 0.8f, .winY = 1.1f, .band = true, .pieces = 8, .mass = 12.0f};
  const RoofStyle lamp{.kind = RoofKind::Spire, .top = Hex(0xD62828), .side = Hex(0xFFD166), .height = 2.0f};
  Kind lighthouse{{StoreyTemplate("HarbourLighthouse", light, RoofTemplate("HarbourLamp", lamp, light.size))}, 6, 8};
  lighthouse.footprint = light.size;
  int i = 0;
  // Eleven houses, from plan x -34 to 10. Since 4.4 is not exact in float, the limit of 10.5
  // leaves slack so rounding cannot drop the last one. They stand 2.2 m apart and are 2 m wide,
  // with odd ones set back 0.75 m.
  for (float x = -34.0f; x <= 10.5f; x += 4.4f, ++i) AddBuildingSpawner(store, &city.transform(), {x, G, (i % 2) * 1.5f}, houses);
  // Tall and thin: it stands on the flat, short of where the beach starts to fall away.
  AddBuildingSpawner(store, &city.transform(), {16.0f, G, 0.0f}, lighthouse);
  const Palette p{Hex(0xCDB891), Hex(0xB5A88A), Hex(0xF49D9D), Hex(0x8EC5E6), Hex(0xA0432E), Hex(0x4E8B4A)};
  AddStreetBlocks(store, city,
                  {&StreetBlockTemplate("HarbourBoats", BlockKind::Harbour, p, 71), &StreetBlockTemplate("HarbourHomes", BlockKind::Houses, p, 72),
                   &StreetBlockTemplate("HarbourPlaza", BlockKind::Plaza, p, 73)},
                  40.0f);
  AddCable(store, city, -36.0f, -32.0f, -4.0f, 5.0f);
  // The road ends at 11, past the lighthouse at 8, and the boats lie beyond it from 17 on.
  TrafficTemplates::AddTraffic(store, city, G, {.right = 11.0f, .props = {-14.0f, -8.0f, -2.5f, 4.0f}, .boats = {17.0f, 21.0f, 26.0f}});
  // The boats' bridge: the heavy-lift helicopter brought down low over the moorings takes the helm.
  SteeredAircraft::AddHelicopterGoal(store, city, 22.0f, G + 2.5f, 10.0f, 3.0f);
  return city;
}

using CityBuilder = GameObject& (*)(Scene&);
// The order must match CityNames entry for entry, because Register pairs the two by index. A new
// city needs an entry at the same place in both.
const CityBuilder Builders[] = {Downtown, Desert, Valley, Snowy, Moon, Suburb, Port, Harbour};

}  // namespace

const std::vector<std::string>& CityNames() {
  // Built on the first call and kept until the program ends, so callers may hold the reference. A
  // position in this list is the index that City takes.
  static const std::vector<std::string> names{"Downtown", "DesertTown", "ValleyCity", "SnowyTown",
                                              "MoonBase", "Suburb",     "IndustrialPort", "Harbour"};
  return names;
}

void Register() {
  // Makes repeated calls harmless, so City can call this every time. The flag is set before the
  // loop, so a call arriving during registration returns at once.
  static bool done = false;
  if (done) return;
  done = true;
  // Only the builder function is handed over here, not a built city. The loop is bounded by the
  // names alone, so Builders must be at least as long.
  for (size_t i = 0; i < CityNames().size(); ++i) engine::Templates::Register(CityNames()[i], Builders[i]);
}

engine::GameObject* City(int index) {
  Register();
  // Checked while still signed, so -1 is refused instead of wrapping to a huge index; with eight
  // cities, 8 also gives null. Callers must handle the null.
  if (index < 0 || index >= static_cast<int>(CityNames().size())) return nullptr;
  return engine::Templates::Find(CityNames()[static_cast<size_t>(index)]);
}

}  // namespace CityTemplates
