/*
 * Passes the scene's start on to UIFadeInBlackScreenController, keeping no state.
 */
#include "game/ui/FadeOutBlackScreen.h"

#include "game/ui/UIFadeInBlackScreenController.h"

void FadeOutBlackScreen::Start() { UIFadeInBlackScreenController::FadeOutBlackScreen(); }
