#pragma once

/// Registers every scene, template and script command the game ships with.
/// Called once by each executable before the first frame.
void RegisterContent();

/// The scene a run starts in when none is named.
const char* FirstSceneName();
