#pragma once

/// "Demo": a ring of spinning blocks that proves the frame loop until the game's scenes exist.
void RegisterDemoScene();
