/*
 * Sends each line to standard error while echo is on, and stores it in a process-wide list whether
 * echoed or not. Captured returns that live list, so later writes and clears show through the
 * reference.
 */
#include "engine/base/Log.h"

#include <cstdio>

namespace engine {
namespace {
std::vector<Log::Line> g_lines;
bool g_echo = true;
constexpr size_t MaxCapturedLines = 10000;
}  // namespace

void Log::Write(Level level, std::string_view text) {
  if (g_echo) {
    const char* tag = level == Level::Info ? "" : (level == Level::Warning ? "warning: " : "error: ");
    // The precision bounds the print, because a string_view need not end in a null.
    std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
  }
  // At 10000 lines the oldest 5000 go at once, sparing a shift on every write.
  if (g_lines.size() >= MaxCapturedLines) g_lines.erase(g_lines.begin(), g_lines.begin() + MaxCapturedLines / 2);
  g_lines.push_back({level, std::string(text)});
}

void Log::Info(std::string_view text) { Write(Level::Info, text); }
void Log::Warning(std::string_view text) { Write(Level::Warning, text); }
void Log::Error(std::string_view text) { Write(Level::Error, text); }
const std::vector<Log::Line>& Log::Captured() { return g_lines; }
void Log::ClearCaptured() { g_lines.clear(); }
void Log::SetEcho(bool echo) { g_echo = echo; }

bool Log::Contains(std::string_view fragment) {
  for (const auto& l : g_lines)
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace engine
