/*
 * Answers the achievement and leaderboard requests of SocialPlatform from the local key-value
 * store. Reports write progress and score entries; the load methods read them back, build an
 * answer and pass it to the callback before they return. Scores go through a small text format:
 * ReportScore writes an entry, History reads the entries back through ParseEntry, and LoadScores
 * picks the best of them. Progress, scores and score queries need Authenticate first, because they
 * check the shared signed-in flag; descriptions and user profiles do not.
 */
#include "game/framework/Cloud/LocalSocialPlatform.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <limits>
#include <optional>

#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/storage/KeyValueStore.h"
#include "game/framework/Achievements/AchievementsController.h"
#include "game/framework/Localisation/LocalisationController.h"

namespace Orvane::Cloud {
namespace {

using KeyValueStore = engine::KeyValueStore;

// What is kept, per achievement its progress in percent (float), per leaderboard a count
// (int) and one text per posted score, "<seconds since 1970> <local day> <value>".
std::string ProgressKey(const std::string& achievementId) { return "LocalSocial.Achievement." + achievementId; }
std::string ScoreCountKey(const std::string& leaderboardId) { return "LocalSocial.Score." + leaderboardId + ".Count"; }
std::string ScoreKey(const std::string& leaderboardId, int index) {
  return "LocalSocial.Score." + leaderboardId + "." + std::to_string(index);
}

/// The entries kept for `leaderboardId`: they are written one after another from index 0, so
/// the first index without an entry ends them, whatever a damaged count says.
int StoredEntries(const std::string& leaderboardId) {
  // The count is only an upper bound. With a count of 5 and entries at 0, 1 and 2 the result is 3;
  // a missing, zero or negative count gives 0.
  const int count = KeyValueStore::GetInt(ScoreCountKey(leaderboardId), 0);
  int entries = 0;
  while (entries < count && KeyValueStore::HasKey(ScoreKey(leaderboardId, entries))) ++entries;
  return entries;
}

std::string LocalDay(std::chrono::system_clock::time_point at) {
  const std::time_t t = std::chrono::system_clock::to_time_t(at);
  std::tm local{};
  // The fallback keeps the ten-character shape that ParseEntry checks, so an entry written with it
  // can still be read.
  if (!localtime_r(&t, &local)) return "0000-00-00";
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

std::int64_t Seconds(std::chrono::system_clock::time_point at) {
  return std::chrono::duration_cast<std::chrono::seconds>(at.time_since_epoch()).count();
}

// Accepts text only when the whole of it is a number: from_chars stops at the first character it
// cannot use, so "12x" is caught by the end check. A value outside 64 bits is refused through the
// error code.
std::optional<std::int64_t> ParseInt(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// Splits an entry at its first two spaces. In "1000 2027-01-04 250" they are at 4 and 15, which
// gives time 1000, the ten characters from 5 as the day, and value 250. The day is checked only
// for its length and dashes, and a further space makes the value unreadable, so the entry is
// refused.
std::optional<LocalSocialPlatform::PostedScore> ParseEntry(const std::string& text) {
  const size_t first = text.find(' ');
  const size_t second = first == std::string::npos ? first : text.find(' ', first + 1);
  if (second == std::string::npos) return std::nullopt;
  const auto time = ParseInt(std::string_view(text).substr(0, first));
  const std::string day = text.substr(first + 1, second - first - 1);
  const auto value = ParseInt(std::string_view(text).substr(second + 1));
  if (!time || !value || day.size() != 10 || day[4] != '-' || day[7] != '-') return std::nullopt;
  return LocalSocialPlatform::PostedScore{*time, day, *value};
}

/// The achievement's text in the current language; empty, and no log line, while the tables
/// have none.
std::string Text(const std::string& key) {
  const auto* localisation = Localisation::LocalisationController::controller.Get();
  // Looks the key up with Find and handles null itself, so neither a missing controller nor a
  // missing text is an error.
  const std::string* text = localisation ? localisation->Find(key) : nullptr;
  return text ? *text : std::string();
}

/// The game's achievements that have an online id.
std::vector<std::shared_ptr<Achievements::Achievement>> Catalogue() {
  std::vector<std::shared_ptr<Achievements::Achievement>> list;
  for (const auto& a : Achievements::AchievementsController::AchievementList())
    if (a && !a->GPGCID.empty()) list.push_back(a);
  return list;
}

}  // namespace

LocalSocialPlatform::LocalSocialPlatform(Clock clock) : _clock(std::move(clock)) {}

std::chrono::system_clock::time_point LocalSocialPlatform::Now() const {
  return _clock ? _clock() : std::chrono::system_clock::now();
}

void LocalSocialPlatform::Authenticate(Done done) {
  // Set before the callback runs, so that requests made from inside the callback already count as
  // signed in.
  _authenticated = true;
  if (done) done(true);
}

std::string LocalSocialPlatform::LocalUserId() const { return _authenticated ? LocalPlayerId : ""; }

void LocalSocialPlatform::LoadAchievements(AchievementsLoaded done) {
  std::vector<PlatformAchievement> list;
  // Without a sign-in the callback still runs, with an empty list, so a caller waiting for the
  // answer is not left hanging.
  if (_authenticated)
    for (const auto& a : Catalogue())
      list.push_back({a->GPGCID, KeyValueStore::GetFloat(ProgressKey(a->GPGCID), 0.0f) >= 100.0f, a->hidden});
  if (done) done(std::move(list));
}

void LocalSocialPlatform::LoadAchievementDescriptions(DescriptionsLoaded done) {
  std::vector<AchievementDescription> list;
  for (const auto& a : Catalogue()) {
    // The game has one description per achievement, so it serves as both the achieved and the
    // unachieved text.
    const std::string description = Text(a->DescriptionKey());
    list.push_back({a->GPGCID, Text(a->TitleKey()), description, description, a->icon, a->rewardedXp});
  }
  if (done) done(std::move(list));
}

void LocalSocialPlatform::ReportProgress(const std::string& achievementId, double progress, Done done) {
  // NaN is the only value that differs from itself. It is refused here because clamping would not
  // turn it into a number.
  const bool accepted = _authenticated && !achievementId.empty() && progress == progress;  // NaN is no progress
  if (accepted) {
    // Progress never goes back, as on a real service.
    const float kept = KeyValueStore::GetFloat(ProgressKey(achievementId), 0.0f);
    // Out-of-range progress is limited rather than refused: 150 is kept as 100 and -5 counts as 0.
    const float now = static_cast<float>(std::clamp(progress, 0.0, 100.0));
    // A repeated or lower report writes nothing, yet the callback still hears success.
    if (now > kept) {
      KeyValueStore::SetFloat(ProgressKey(achievementId), now);
      KeyValueStore::Save();
    }
  }
  if (done) done(accepted);
}

void LocalSocialPlatform::ReportScore(std::int64_t score, const std::string& leaderboardId, Done done) {
  // The next entry goes where the kept ones end, so a damaged count cannot hide it.
  const int index = leaderboardId.empty() ? 0 : StoredEntries(leaderboardId);
  // The last test keeps index + 1, stored below as the new count, from overflowing.
  const bool accepted = _authenticated && !leaderboardId.empty() && index < std::numeric_limits<int>::max();
  if (accepted) {
    // Read once, so that the seconds and the calendar day in the entry describe the same moment.
    const auto now = Now();
    KeyValueStore::SetString(ScoreKey(leaderboardId, index),
                             std::to_string(Seconds(now)) + " " + LocalDay(now) + " " + std::to_string(score));
    // The count must be one more than the index just written, because StoredEntries never looks at
    // or beyond the count.
    KeyValueStore::SetInt(ScoreCountKey(leaderboardId), index + 1);
    KeyValueStore::Save();
  }
  if (done) done(accepted);
}

std::vector<LocalSocialPlatform::PostedScore> LocalSocialPlatform::History(const std::string& leaderboardId) {
  std::vector<PostedScore> history;
  const int count = KeyValueStore::GetInt(ScoreCountKey(leaderboardId), 0);
  const int entries = StoredEntries(leaderboardId);
  // Damaged entries are counted and logged once per call, not once each. They stay in the store
  // and keep their index, so the entries after them are still reached.
  int damaged = 0;
  for (int i = 0; i < entries; ++i) {
    if (auto entry = ParseEntry(KeyValueStore::GetString(ScoreKey(leaderboardId, i))))
      history.push_back(std::move(*entry));
    else
      ++damaged;
  }
  if (damaged > 0)
    engine::Log::Warning("Local leaderboard " + leaderboardId + ": " + std::to_string(damaged) + " damaged score entries skipped");
  if (entries < count)
    engine::Log::Warning("Local leaderboard " + leaderboardId + ": the kept count says " + std::to_string(count) + " scores, " +
                         std::to_string(entries) + " are kept");
  return history;
}

void LocalSocialPlatform::LoadScores(const LeaderboardQuery& query, ScoresLoaded done) {
  // Failure is reported only for a missing sign-in or an empty id. A board without scores in the
  // scope succeeds with no rows and no standing.
  if (!_authenticated || query.leaderboardId.empty()) {
    if (done) done(false, {});
    return;
  }
  const auto now = Now();
  const std::string today = LocalDay(now);
  // The week is a sliding window of 604800 seconds ending now, whereas today is matched against
  // the calendar day stored with the score. A score posted at 23:00 therefore leaves today's board
  // at midnight but stays on the week's for seven days.
  const std::int64_t weekStart = Seconds(now) - 7 * 24 * 3600;
  // Left empty instead of starting at 0, so that a best score of zero or below still counts as a
  // score.
  std::optional<std::int64_t> best;
  for (const PostedScore& posted : History(query.leaderboardId)) {
    const bool inScope = query.timeScope == TimeScope::AllTime ||
                         (query.timeScope == TimeScope::Today && posted.day == today) ||
                         (query.timeScope == TimeScope::Week && posted.time >= weekStart);
    if (inScope && (!best || posted.value > *best)) best = posted.value;
  }
  LeaderboardScores answer;
  if (best) {
    // The local player is alone on the board (friends or everyone), so the best is first.
    answer.localUserScore = LeaderboardScore{LocalPlayerId, 1, *best, std::to_string(*best)};
    // The row is added only if the asked range covers rank 1: from 1 with count 10 gives 1 <= 1
    // and 11 > 1, while from 2 gives no row. The player's own standing is filled in either way.
    if (query.from <= 1 && query.from + query.count > 1) answer.scores.push_back(*answer.localUserScore);
  }
  if (done) done(true, std::move(answer));
}

void LocalSocialPlatform::LoadUsers(const std::vector<std::string>& userIds, UsersLoaded done) {
  std::vector<UserProfile> profiles;
  // Only the local player is known here, so other identifiers get no profile. An empty device name
  // also yields none, leaving the caller's row without a name.
  if (std::find(userIds.begin(), userIds.end(), LocalPlayerId) != userIds.end()) {
    const std::string name = engine::Device::UserName();
    if (!name.empty()) profiles.push_back({LocalPlayerId, name});
  }
  if (done) done(std::move(profiles));
}

void LocalSocialPlatform::ShowAchievementsUI() {
  if (achievementsScreen)
    achievementsScreen();
  else
    engine::Log::Info("Local service: no achievements screen in this scene");
}

void LocalSocialPlatform::ShowLeaderboardUI() {
  if (leaderboardScreen)
    leaderboardScreen();
  else
    engine::Log::Info("Local service: no leaderboard screen in this scene");
}

}  // namespace Orvane::Cloud
