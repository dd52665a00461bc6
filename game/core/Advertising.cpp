/*
 * Holds the one installed advertising object and creates a do-nothing one on demand when none is
 * set.
 */
#include "game/core/Advertising.h"

namespace {
std::shared_ptr<Advertising>& Installed() {
  // Built on first use, so calls made during static initialisation elsewhere find it ready.
  static std::shared_ptr<Advertising> installed;
  return installed;
}
}  // namespace

Advertising& Advertising::Active() {
  auto& installed = Installed();
  if (!installed) installed = std::make_shared<Advertising>();
  return *installed;
}

// Drops this holder's share of the previous object, so a reference obtained from Active should not
// be kept across this call.
void Advertising::SetActive(std::shared_ptr<Advertising> advertising) { Installed() = std::move(advertising); }
