#pragma once
#include <memory>

namespace engine {
class Mesh;
}

/// The prepared meshes of the ground, its water and the sky. The strip runs from x = -50
/// to 50 in columns 0.4 apart; red marks the vertices that move.
class TerrainMeshes {
 public:
  static constexpr float StripStart = -50.0f;
  static constexpr float StripEnd = 50.0f;
  static constexpr float Spacing = 0.4f;
  static constexpr int Columns = 251;
  static constexpr float FrontZ = -5.0f;
  static constexpr float BackZ = 40.0f;
  static constexpr float Bottom = -5.0f;
  /// The water's curtain stands this far behind the ground's front face: close enough to
  /// share its moving vertices (within 0.01), far enough to be hidden by it below ground.
  static constexpr float WaterInset = 0.008f;
  /// The flat ground the cities stand on (their spawners build from this height).
  static constexpr float CityHeight = 14.2f;

  /// The prepared ground height at x: flat at CityHeight under the city, rising to the ends.
  static float PreparedHeight(float x);
  /// Per column: the front face's top (moves), its bottom, and the top's back edge (moves).
  static std::shared_ptr<engine::Mesh> Ground();
  /// Per column: the surface vertex (moves, over the ground's front top) and a fixed one below.
  static std::shared_ptr<engine::Mesh> Water();
  /// A backdrop shell for the "Sky" shader, laid out upside down in its own space (see the .cpp).
  static std::shared_ptr<engine::Mesh> SkyShell();
  /// A low-poly puff of cloud about `size` across.
  static std::shared_ptr<engine::Mesh> Cloud(float size, unsigned seed);
};
