#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine

/// The customisation panels of the fourteen weapons that have one, on
/// the weapon menu's root: each weapon button gets its small cog, shown while it is
/// selected; a second tap on the weapon opens its panel, a third closes it.
void AddCustomizationPanels(engine::Scene& scene, engine::Transform& root);
