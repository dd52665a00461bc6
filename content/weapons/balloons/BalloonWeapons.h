#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

/// The balloon's template ("Balloon") and its burst ("BalloonPop").
namespace BalloonWeapons {

engine::GameObject& BalloonTemplate(engine::Scene& store);
engine::GameObject& BalloonPop(engine::Scene& store);

}  // namespace BalloonWeapons

/// Declares the balloons family: the balloon with its burst, sounds, menu entry and demo.
void DeclareBalloonWeapons();
