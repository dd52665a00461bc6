#pragma once
#include "engine/physics/Physics.h"

/// The physics layers and what lies on each. The game tells things apart by layer number,
/// and every layer number in the game is named here (engine::Physics keeps the engine's
/// own "Ignore Raycast" mask, which `IgnoreRaycast` matches).
namespace Layers {

inline constexpr int Default = 0;         ///< bodies a blast may disintegrate; SAM missiles fly on it
inline constexpr int IgnoreRaycast = 2;   ///< trigger boxes and footprints the pointer's rays pass through
inline constexpr int HelicopterGoal = 4;  ///< the trigger volume the heavy-lift helicopter reaches for an achievement
inline constexpr int CarIgnored = 6;      ///< objects whose touch a car ignores: the projectiles fly on it
/// Planes crossing the sky: off the default layer, so a blast close by pushes them instead
/// of vaporising them; its pieces or the bomb itself bring them down.
inline constexpr int Plane = 8;
inline constexpr int BuildingPiece = 9;   ///< loose pieces of shattered blocks, each with a PieceRigidbody
inline constexpr int BuildingBlock = 10;  ///< intact building blocks, each carrying a BuildingBlock
inline constexpr int Ground = 12;         ///< the ground
/// The steered giants' own bodies: off the default layer, so a blast pushes them instead of
/// vaporising them, and out of their own blasts' masks.
inline constexpr int Giant = 13;
inline constexpr int Burning = 16;        ///< burning objects: water puts them out, the sea wave hides them
inline constexpr int Aircraft = 17;       ///< aircraft the SAM sites target (the flying saucers)
inline constexpr int Car = 18;            ///< cars, each carrying a Car
inline constexpr int Cable = 20;          ///< cable links, spared by the piece-removal volume
inline constexpr int SAMSite = 24;        ///< SAM sites, each carrying a SAMSite and no body
inline constexpr int BlockPart = 26;      ///< parts of a block whose BuildingBlock sits on the parent object
inline constexpr int Balloon = 27;        ///< balloons, each carrying a Balloon

/// The mask of the given layers, for queries and layer-mask fields.
template <class... Layer>
constexpr int Mask(Layer... layers) {
  return ((1 << layers) | ...);
}

static_assert(Mask(IgnoreRaycast) == engine::Physics::IgnoreRaycastLayer, "the engine's rays skip this layer");

}  // namespace Layers
