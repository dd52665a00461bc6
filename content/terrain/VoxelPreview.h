#pragma once

/// Registers the "VoxelPreview" scene (an editable voxel slab under an orthographic camera,
/// with crates to drop into what is dug) and the script command `rightbutton down|up X Y`.
void RegisterVoxelPreview();
