#pragma once
#include <string>

namespace engine {

/// What a message (an animation event, most often) carries to its receiver: a whole
/// number, a number and a text. Receivers read the one they expect; unset ones are 0 or empty.
struct MessageArgument {
  int intParameter = 0;
  float floatParameter = 0.0f;
  std::string stringParameter;
};

}  // namespace engine
