#pragma once

/// "CityPreview": a camera, a light, a ground shaped for the city, and the city of the
/// `--seed` (seed mod 24) or, without one, of the stored index "City".
void RegisterCityPreviewScene();
/// The city index the preview shows.
int CityPreviewIndex();
