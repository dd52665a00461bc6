/*
 * Builds two kinds of street furniture: animated billboards and cables hung between poles. The
 * billboard and the cable link are templates: each passes a builder to Ensure under a name and is
 * then fetched by that name. AddCable works directly in the given store, planting two poles under
 * a group and handing their bodies, with the link template, to a CableSpawner on that group.
 */
#include "content/city/CityCables.h"

#include <memory>
#include <string>

#include "content/city/CityParts.h"
#include "content/city/CityMeshes.h"
#include "engine/base/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/city/Billboard.h"
#include "game/city/CableDynamic.h"
#include "game/city/CableSpawner.h"
#include "game/core/Layers.h"

namespace CityParts {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vec3;
namespace M = CityMeshes;

// The variant is part of the name, so each one gets a template of its own, and the builder
// captures both by value.
GameObject& BillboardTemplate(int variant) {
  const std::string name = "Billboard" + std::to_string(variant);
  Ensure(name, [name, variant](Scene& store) -> GameObject& {
    GameObject& root = store.CreateObject(name);
    auto post = std::make_shared<engine::Mesh>();
    M::AddBox(*post, {-1.1f, 1.0f, 0.1f}, {0.18f, 2.0f, 0.18f}, Hex(0x555555), Hex(0x4A4A4A));
    M::AddBox(*post, {1.1f, 1.0f, 0.1f}, {0.18f, 2.0f, 0.18f}, Hex(0x555555), Hex(0x4A4A4A));
    M::AddBox(*post, {0.0f, 2.9f, 0.12f}, {3.4f, 1.9f, 0.15f}, Hex(0x333333), Hex(0x3A3A3A));
    MeshObject(store, "Frame", &root.transform(), M::Finish(post));
    // The row is variant % 3, so variant 4 takes the second one. Within a row the three colours
    // trade roles from frame to frame: backdrop, blocks and large square use f, f + 1 and f + 2
    // modulo 3.
    const Color palettes[3][3] = {{Hex(0xF25C54), Hex(0xF7B267), Hex(0xFFFFFF)},
                                  {Hex(0x4CC9F0), Hex(0x4361EE), Hex(0xFFE66D)},
                                  {Hex(0x80ED99), Hex(0x22577A), Hex(0xFF70A6)}};
    auto& bill = root.AddComponent<Billboard>();
    bill._speed = 0.6f + 0.15f * static_cast<float>(variant);
    for (int f = 0; f < 3; ++f) {
      auto m = std::make_shared<engine::Mesh>();
      const Color* p = palettes[variant % 3];
      const Vec3 u{1, 0, 0}, v{0, 1, 0};
      // The frame box's front is at z 0.045, so the backdrop at 0.03 and the shapes at 0.02 lie in
      // front of it in layers, facing -z. The half sizes 1.6 and 0.85 leave a 0.1 border of frame
      // showing all round.
      M::AddQuad(*m, {0.0f, 2.9f, 0.03f}, u * 1.6f, v * 0.85f, p[f % 3]);
      // A simple "ad": a disc of blocks and a line of "letters" that move from frame to frame.
      for (int i = 0; i < 4; ++i) {
        const float x = -1.2f + 0.55f * static_cast<float>((i + f) % 4);
        M::AddQuad(*m, {x, 2.55f, 0.02f}, u * 0.2f, v * 0.12f, p[(f + 1) % 3]);
      }
      // The large square steps left by 0.3 a frame: x is 0.9, 0.6, then 0.3.
      M::AddQuad(*m, {0.9f - 0.3f * static_cast<float>(f), 3.15f, 0.02f}, u * 0.45f, v * 0.4f, p[(f + 2) % 3]);
      bill._frames.push_back(M::Finish(m));
    }
    auto& r = root.AddComponent<engine::MeshRenderer>();
    // The loop has just filled three frames, so the first exists and the renderer has a picture
    // from the start.
    r.mesh = bill._frames[0];
    r.SetSharedMaterial(CityMaterial());
    return root;
  });
  return engine::Templates::Get(name);
}

namespace {

CableDynamic& CableLinkTemplate() {
  Ensure("CableLink", [](Scene& store) -> GameObject& {
    GameObject& go = store.CreateObject("CableLink");
    go.SetLayer(Layers::Cable);
    auto& body = go.AddComponent<engine::Rigidbody>();
    body.SetMass(0.15f);
    body.SetDrag(0.4f);
    body.SetAngularDrag(1.0f);
    body.SetSleepThresholds(PieceSleepLinear, PieceSleepAngular);
    auto& sphere = go.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(0.08f);
    auto& joint = go.AddComponent<engine::CharacterJoint>();
    joint.SetAnchor({0.0f, 0.0f, 0.0f});
    // The joint gives way once the load on it passes this force, so a cable can snap.
    joint.SetBreakForce(120.0f);
    auto& line = go.AddComponent<engine::LineRenderer>();
    // The points are in the link's own frame, so the line turns and moves with the body. Its far
    // end is one unit along local X.
    line.useWorldSpace = false;
    line.SetPositionCount(2);
    line.SetPosition(1, {1.0f, 0.0f, 0.0f});
    line.SetWidth(0.07f, 0.07f);
    line.SetColors(Hex(0x1E1E1E), Hex(0x1E1E1E));
    auto& link = go.AddComponent<CableDynamic>();
    link.rb = &body;
    link.joint = &joint;
    link.lineRenderer = &line;
    return go;
  });
  // This is the component on the shared template itself, not on a copy, so a change to it reaches
  // the template.
  return *engine::Templates::Get("CableLink").GetComponent<CableDynamic>();
}

/// A pole whose top is its body's position (cables tie to the top).
engine::Rigidbody& Pole(Scene& store, engine::Transform* parent, const Vec3& foot, float height, const Color& c) {
  auto mesh = std::make_shared<engine::Mesh>();
  // The shaft hangs below the origin, from -height to 0, which is what leaves the body's position
  // at the top.
  M::AddBox(*mesh, {0.0f, -height * 0.5f, 0.0f}, {0.22f, height, 0.22f}, c, c);
  M::AddBox(*mesh, {0.0f, -0.15f, 0.0f}, {1.0f, 0.12f, 0.12f}, c, c);
  GameObject& pole = MeshObject(store, "Pole", parent, M::Finish(mesh));
  pole.SetLayer(Layers::Cable);
  // Raising the origin by the full height brings the shaft's lower end back to `foot`.
  pole.transform().SetLocalPosition(foot + Vec3{0.0f, height, 0.0f});
  auto& box = pole.AddComponent<engine::BoxCollider>();
  // The collider repeats the shaft's box and leaves out the crossarm; keep the two in step when
  // the shaft changes.
  box.SetCenter({0.0f, -height * 0.5f, 0.0f});
  box.SetSize({0.22f, height, 0.22f});
  auto& body = pole.AddComponent<engine::Rigidbody>();
  // A kinematic body is not moved by forces, so the pull of the cable cannot drag the pole over.
  body.SetIsKinematic(true);
  return body;
}

}  // namespace

void AddCable(Scene& store, GameObject& city, float x1, float x2, float z, float height) {
  GameObject& group = store.CreateObject("Cable", &city.transform());
  // Depth is applied here on the group alone, which is why both poles are placed with z 0.
  group.transform().SetLocalPosition({0.0f, 0.0f, z * BuildingScale});
  // The height is given as drawn and scaled like the buildings: at half scale, 8 makes a pole of
  // 4.
  engine::Rigidbody& a = Pole(store, &group.transform(), Lot({x1, G, 0.0f}), height * BuildingScale, Hex(0x5B4636));
  engine::Rigidbody& b = Pole(store, &group.transform(), Lot({x2, G, 0.0f}), height * BuildingScale, Hex(0x5B4636));
  auto& spawner = group.AddComponent<CableSpawner>();
  spawner.cablePiece = &CableLinkTemplate();
  spawner.start = &a;
  spawner.end = &b;
}

}  // namespace CityParts
