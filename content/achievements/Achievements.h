#pragma once
#include <memory>
#include <vector>

#include "game/framework/Achievements/Achievement.h"

/// The game's 22 achievements in the order the achievements screen lists them: one per type,
/// each with its stored-flag uid, online id, target, reward and hidden flag.
std::vector<std::shared_ptr<Orvane::Achievements::Achievement>> BuildAchievements();

/// Hands the list to the achievements controller (start-up, before the first scene).
void RegisterAchievements();
