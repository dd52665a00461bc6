#pragma once

namespace engine {

/// The mixer's groups: each source plays in one, and each group has its own volume and
/// mute, so that music and sound effects can be set apart.
enum class AudioGroup { Effects = 0, Music = 1 };
inline constexpr int AudioGroupCount = 2;

}  // namespace engine
