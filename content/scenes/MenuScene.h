#pragma once

/// "Menu": the title, a play button ("PlayButton", a scene button for the play scene) and
/// a quit button ("QuitButton") over a small skyline.
void RegisterMenuScene();
