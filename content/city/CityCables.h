#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

/// The city's billboards and cables.
namespace CityParts {

/// An animated billboard on two posts; `variant` picks its colours and speed.
engine::GameObject& BillboardTemplate(int variant);
/// A cable hung between two poles at plan x1 and x2, `height` above the ground, at depth z.
void AddCable(engine::Scene& store, engine::GameObject& city, float x1, float x2, float z, float height);

}  // namespace CityParts
