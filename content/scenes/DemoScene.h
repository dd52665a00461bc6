#pragma once

/// "Demo": the renderer's showcase, one small lit street under a sky dome with every kind
/// of drawing the game uses at once: lit vertex-coloured meshes, the water material, soft
/// smoke, additive sparks, a trail and moving objects. A change to the renderer can be
/// looked at in one picture (`--scene Demo --frames 60 --screenshot demo.png`) before it
/// is looked at in the game's busier scenes.
void RegisterDemoScene();
