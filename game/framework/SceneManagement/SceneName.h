#pragma once

namespace Orvane::SceneManagement {

/// The scenes a scene button can ask for.
enum class SceneName : int {
  Game = 0,
  Menu = 1,
};

}  // namespace Orvane::SceneManagement
