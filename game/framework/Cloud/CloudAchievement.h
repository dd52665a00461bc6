#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Texture;
}

namespace Orvane::Cloud {

/// One achievement as the online game service knows it.
struct CloudAchievement {
  std::string id;
  bool completed = false;
  bool hidden = false;
  std::string title;
  std::string unachievedDescription;
  std::string achievedDescription;
  std::shared_ptr<engine::Texture> icon;
  std::int32_t points = 0;
};

}  // namespace Orvane::Cloud
