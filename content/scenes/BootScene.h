#pragma once

/// "Boot": the start-up scene. It creates the controllers that live for the whole run and
/// moves on to "Menu" after one second, behind the black screen.
void RegisterBootScene();
