/*
 * Holds the quit, pause and stay-awake flags for the whole program: setters store them and callers
 * poll them, a quit request lasting until cleared.
 */
#include "engine/app/Application.h"

namespace engine {
namespace {
bool g_quitRequested = false;
bool g_neverSleep = false;
}  // namespace

void Application::RequestQuit() { g_quitRequested = true; }
bool Application::QuitRequested() { return g_quitRequested; }
void Application::ClearQuitRequest() { g_quitRequested = false; }
void Application::SetNeverSleep(bool neverSleep) { g_neverSleep = neverSleep; }

namespace {
bool g_paused = false;
}  // namespace

void Application::SetPaused(bool paused) {
  if (paused == g_paused) return;
  // Stored before the event fires, so a listener that calls Paused() already reads the new value.
  g_paused = paused;
  onPauseChangedE.Invoke(paused);
}
bool Application::Paused() { return g_paused; }
bool Application::NeverSleep() { return g_neverSleep; }

}  // namespace engine
