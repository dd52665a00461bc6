#include "engine/app/StopSignals.h"

#include <csignal>

namespace engine {
namespace {
volatile std::sig_atomic_t g_received = 0;
bool g_installed = false;

extern "C" void OnStopSignal(int signal) { g_received = signal; }
}  // namespace

void StopSignals::Install() {
  if (g_installed) return;
  g_installed = true;
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // A second signal while the run is winding down ends it at once, as without a handler.
  action.sa_flags = SA_RESETHAND;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

int StopSignals::Received() { return g_received; }
int StopSignals::ExitCode() { return g_received ? 128 + g_received : 0; }
void StopSignals::Clear() { g_received = 0; }

}  // namespace engine
