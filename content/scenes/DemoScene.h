#pragma once

/// "Demo": a small lit street under a sky dome, with spinning blocks, water, smoke and a
/// looping burst of sparks. It shows the renderer at work until the game's scenes exist.
void RegisterDemoScene();
