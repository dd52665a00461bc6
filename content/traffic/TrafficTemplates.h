#pragma once
#include <vector>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

/// The traffic's templates (car kinds, flying car, boats, plane, fairground wheel, street
/// props, wrecks and their effects) and the roads, harbours and fairs of the city plans.
namespace TrafficTemplates {

/// What a city has of the traffic. Heights are the city's ground; x along the street.
struct TrafficPlan {
  /// The road's two ends.
  float left = -32.0f;
  float right = 32.0f;
  /// Cars driving right keep to the far lane, cars driving left to the near one.
  float farLane = -3.0f;
  float nearLane = -4.0f;
  /// When above 0, the road runs on a deck at this height (a bridge) instead of the
  /// ground: cars stand at the ends' height rather than where a ray finds the ground.
  float deckHeight = 0.0f;
  /// Planes fly at this height; none when 0.
  float airHeight = 31.0f;
  /// Include the flying car among the road's kinds.
  bool flyingCars = true;
  /// Street props along the front pavement (at this z), by x.
  float pavement = -4.8f;
  std::vector<float> props;
  /// Boats moored on the sea, by x.
  std::vector<float> boats;
  /// A fairground wheel at this x (behind the first row of buildings), when set.
  bool wheel = false;
  float wheelX = 0.0f;
  float wheelZ = 4.0f;
};

/// Registers the traffic's templates once.
void Register();

/// Puts a road with its traffic into a city template: the CarManager and its ends, the
/// flight path, props, boats and the wheel. Every BuildingSpawner already in `city` is
/// tied to the road. Call it before any scatter spawner of the city, so the scatter keeps
/// its buildings off the road and the wheel.
void AddTraffic(engine::Scene& store, engine::GameObject& city, float groundY, const TrafficPlan& plan);

/// Ties every BuildingSpawner of `city` without a road to the city's first road.
void TieBuildingsToRoad(engine::GameObject& city);

}  // namespace TrafficTemplates
