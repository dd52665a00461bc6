// Feeds arbitrary bytes to the local social service's kept scores, as a damaged or edited
// store would hold them. The input is a kept count (its first four bytes) and the entries,
// one per line; a line that starts with NUL leaves its index without an entry. Whatever they
// hold, History must give only well-formed scores, never more than are kept; a query must
// answer; and a score posted next must come back as History's newest entry, the count mended.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/framework/Cloud/LocalSocialPlatform.h"

namespace {

using Orvane::Cloud::LeaderboardQuery;
using Orvane::Cloud::LeaderboardScores;
using Orvane::Cloud::LocalSocialPlatform;
using Orvane::Cloud::TimeScope;
using KeyValueStore = engine::KeyValueStore;

constexpr const char* Board = "leaderboard_cities_destroyed";
const std::string Prefix = std::string("LocalSocial.Score.") + Board + ".";

bool WellFormed(const LocalSocialPlatform::PostedScore& s) {
  return s.day.size() == 10 && s.day[4] == '-' && s.day[7] == '-';
}

std::optional<LeaderboardScores> Query(LocalSocialPlatform& platform, TimeScope scope, int from) {
  LeaderboardQuery query;
  query.leaderboardId = Board;
  query.timeScope = scope;
  query.from = from;
  std::optional<LeaderboardScores> answer;
  platform.LoadScores(query, [&](bool success, LeaderboardScores scores) {
    if (success) answer = std::move(scores);
  });
  return answer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Log::SetEcho(false);
    return true;
  }();
  (void)quiet;
  if (size < 5) return 0;
  KeyValueStore::DeleteAll();  // the store lives in memory: nothing is opened
  engine::Log::ClearCaptured();

  std::int32_t count = 0;
  for (int i = 0; i < 4; ++i) count = static_cast<std::int32_t>((static_cast<std::uint32_t>(count) << 8) | data[i]);
  const std::uint8_t mode = data[4];
  KeyValueStore::SetInt(Prefix + "Count", count);
  std::string_view rest(reinterpret_cast<const char*>(data + 5), size - 5);
  int kept = 0;  // entries up to the first index without one
  bool gap = false;
  for (int index = 0; !rest.empty() && index < 64; ++index) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (!line.empty() && line[0] == '\0') {
      gap = true;
      continue;
    }
    KeyValueStore::SetString(Prefix + std::to_string(index), line);
    if (!gap) ++kept;
  }
  const int present = count < 0 ? 0 : std::min(count, kept);

  const auto history = LocalSocialPlatform::History(Board);
  if (history.size() > static_cast<std::size_t>(present)) std::abort();
  for (const auto& s : history)
    if (!WellFormed(s)) std::abort();

  // A clock of the input's choosing, so that today's and the week's scopes meet the entries;
  // kept within years of four digits, as any real clock is.
  std::int64_t seconds = 1'830'000'000;
  if (!history.empty() && mode % 2) seconds = history[mode / 2 % history.size()].time;
  const auto now = std::chrono::system_clock::time_point(std::chrono::seconds(
      std::clamp<std::int64_t>(seconds, -30'000'000'000LL, 253'000'000'000LL)));
  LocalSocialPlatform platform([now] { return now; });
  platform.Authenticate(nullptr);
  for (TimeScope scope : {TimeScope::AllTime, TimeScope::Week, TimeScope::Today}) {
    const auto answer = Query(platform, scope, mode % 3);
    if (!answer) std::abort();  // a signed-in player's query always answers
    if (answer->localUserScore && answer->localUserScore->rank != 1) std::abort();
  }

  const std::int64_t posted = static_cast<std::int64_t>(seconds) ^ mode;
  bool accepted = false;
  platform.ReportScore(posted, Board, [&](bool success) { accepted = success; });
  if (!accepted) std::abort();
  const auto after = LocalSocialPlatform::History(Board);
  if (after.empty() || after.back().value != posted || !WellFormed(after.back())) std::abort();
  if (KeyValueStore::GetInt(Prefix + "Count", 0) != present + 1) std::abort();
  const auto best = Query(platform, TimeScope::AllTime, 1);
  if (!best || !best->localUserScore || best->localUserScore->value < posted) std::abort();
  return 0;
}
