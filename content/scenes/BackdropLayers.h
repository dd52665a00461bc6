#pragma once

namespace engine {
class Scene;
}

class BackdropChoice;

/// The far backdrops of the play scene for city template `city`, as layered silhouette
/// geometry: choice 0 is the open sky, 1 three ranges of hills, 2 three rows of far
/// towers. Each layer lies deeper and shows more of the sky through it (atmospheric fade),
/// a mist rises at its foot, its colours follow the city (ochre hills by the desert, snowy
/// ones by the snowy town, grey on the moon), and it drifts with the camera by its depth.
BackdropChoice& AddBackdropLayers(engine::Scene& scene, int city);
