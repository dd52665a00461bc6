/*
 * Reads one event's arguments in order, checking them and remembering the first failure. The
 * readers share one position that Next moves on, so they must be called in the order of the
 * arguments. A failed read returns zero or an empty word and reading can go on, so a command can
 * read everything and then test Done once before it acts.
 */
#include "engine/app/ScriptArguments.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

std::string Shown(float v) {
  char text[32];
  const auto r = std::to_chars(text, text + sizeof text, v);
  return std::string(text, r.ptr);
}

}  // namespace

void ScriptArguments::Fail(const std::string& problem) {
  if (_error.empty()) _error = _event.command + ": " + problem;
}

const std::string* ScriptArguments::Next(const char* name) {
  if (_next >= _event.args.size()) {
    Fail("needs " + _usage + " (" + name + " is missing)");
    // Counts the missing argument too, so _next can pass the size; hence the tests use >= and <
    // rather than equality.
    ++_next;
    return nullptr;
  }
  return &_event.args[_next++];
}

float ScriptArguments::Number(const char* name, float low, float high) {
  const std::string* text = Next(name);
  if (!text) return 0.0f;
  char* end = nullptr;
  const double v = std::strtod(text->c_str(), &end);
  if (text->empty() || end != text->c_str() + text->size()) {
    Fail(std::string(name) + " '" + *text + "' is not a number");
    return 0.0f;
  }
  if (!std::isfinite(v)) {
    Fail(std::string(name) + " '" + *text + "' is not a finite number");
    return 0.0f;
  }
  // Compared before narrowing to float: 1.00000001 is refused for a high of 1, though it would
  // round to 1.0f.
  if (v < low || v > high) {
    Fail(std::string(name) + " " + *text + " is outside " + Shown(low) + " to " + Shown(high));
    return 0.0f;
  }
  return static_cast<float>(v);
}

float ScriptArguments::OptionalNumber(const char* name, float low, float high, float fallback) {
  if (_next >= _event.args.size()) return fallback;
  return Number(name, low, high);
}

int ScriptArguments::Integer(const char* name, int low, int high) {
  const std::string* text = Next(name);
  if (!text) return 0;
  int v = 0;
  // '+5' is refused at once and '2.5' stops at the point, short of the end; both are reported
  // below as not whole numbers.
  const auto r = std::from_chars(text->data(), text->data() + text->size(), v);
  if (r.ec == std::errc::result_out_of_range) {
    Fail(std::string(name) + " " + *text + " is outside " + std::to_string(low) + " to " + std::to_string(high));
    return 0;
  }
  if (text->empty() || r.ec != std::errc() || r.ptr != text->data() + text->size()) {
    Fail(std::string(name) + " '" + *text + "' is not a whole number");
    return 0;
  }
  if (v < low || v > high) {
    Fail(std::string(name) + " " + *text + " is outside " + std::to_string(low) + " to " + std::to_string(high));
    return 0;
  }
  return v;
}

std::string ScriptArguments::Word(const char* name) {
  const std::string* text = Next(name);
  return text ? *text : std::string();
}

bool ScriptArguments::Done() {
  // With three arguments and two read, _next is 2 and the third is named as the extra one.
  if (Ok() && _next < _event.args.size())
    Fail("does not take '" + _event.args[_next] + "' (" + std::to_string(_event.args.size()) + " arguments, " +
         std::to_string(_next) + " expected)");
  return Ok();
}

}  // namespace engine
