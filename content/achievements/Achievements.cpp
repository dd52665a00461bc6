/*
 * Turns a compile-time table of achievement definitions into the heap objects that the
 * achievements controller works with. Registration builds the list by copying each table row into
 * a new object, then hands the whole list over in one call. The table is the single place to edit:
 * its row order becomes the list order, and nothing here is changed after start-up.
 */
#include "content/achievements/Achievements.h"

#include "game/framework/Achievements/AchievementsController.h"

namespace {

using Orvane::Achievements::Achievement;
using Orvane::Achievements::AchievementType;

// One table row, made of literals only so that the table can be constexpr. The rows are
// initialised by position, so reordering or inserting a field means changing every row; the
// neighbouring strings would otherwise swap without a compile error.
struct Entry {
  const char* name;
  AchievementType type;
  // Identifies the achievement in stored data, independently of its display order and name.
  const char* uid;
  const char* onlineId;
  // How much reported progress completes the achievement: 1 for the one-off events, 100 for
  // Car_Smash and 1000 for Weapons_Mastery.
  int completionCount;
  // Experience granted by the achievement; the rows range from 25 to 200.
  int rewardedXp;
  bool hidden;
};

// One-off events are reported with value 1, so their target is 1; the two counted ones
// follow the statistics. The uids key the stored flags: never change one that has shipped.
// The online ids are those of the Play Games project.
constexpr Entry Entries[] = {
    {"Wrecktoner", AchievementType::WRECKTONER, "6513270e269e4d37b2a74de452e6b438", "CgkIhZ7r9bcUEAIQAQ", 1, 50, false},
    {"Defending_The_Skies", AchievementType::DEFENDING_THE_SKIES, "d23f0824128b4f338c5c7fd0a6a3a450", "CgkIhZ7r9bcUEAIQAg", 1, 75, false},
    {"Untouchable", AchievementType::UNTOUCHABLE, "9531985d5d9d49f89818e811892f902b", "CgkIhZ7r9bcUEAIQAw", 1, 150, true},
    {"The_Tourist", AchievementType::THE_TOURIST, "36f675cc81e74ef5a8e25d940ed90475", "CgkIhZ7r9bcUEAIQBA", 1, 100, false},
    {"Weaponsmith", AchievementType::WEAPONSMITH, "6b0d549b6f03475a9600a35a099950d8", "CgkIhZ7r9bcUEAIQBQ", 1, 150, false},
    {"The_Artist", AchievementType::THE_ARTIST, "8d116ece173847d9bd9c172411e20b8f", "CgkIhZ7r9bcUEAIQBg", 1, 25, false},
    {"Crisis_Averted", AchievementType::CRISIS_AVERTED, "90c192cfd3ac44af8f21ddb66cad4a26", "CgkIhZ7r9bcUEAIQBw", 1, 50, true},
    {"Car_Smash", AchievementType::CAR_SMASH, "a170b33839264059b28c105d1fb17c23", "CgkIhZ7r9bcUEAIQCA", 100, 100, false},
    {"Kamikaze", AchievementType::KAMIKAZE, "0fd630f1f29d4da9953f48f1a09f76b5", "CgkIhZ7r9bcUEAIQCQ", 1, 50, true},
    {"Hot_Pocket", AchievementType::HOT_POCKET, "0cb1e29c658c4a1495e60af593bd04cf", "CgkIhZ7r9bcUEAIQCg", 1, 75, true},
    {"Atlantis", AchievementType::ATLANTIS, "8e81973e0bec47b0b898d190f9ebdacc", "CgkIhZ7r9bcUEAIQCw", 1, 100, false},
    {"Weapons_Mastery", AchievementType::WEAPONS_MASTERY, "6b4cb2424a234596a217beaddbc496cb", "CgkIhZ7r9bcUEAIQDA", 1000, 200, false},
    {"Blast_Off", AchievementType::BLAST_OFF, "922766581e2741c08a6a63ec24ede6a4", "CgkIhZ7r9bcUEAIQDQ", 1, 100, true},
    {"Pilots_License", AchievementType::PILOTS_LICENSE, "ae97ba94d0ed482f8f6d05584ef8aa38", "CgkIhZ7r9bcUEAIQDg", 1, 150, false},
    {"I_Am_The_Captain_Now", AchievementType::I_AM_THE_CAPTAIN_NOW, "923a736994e34f919a61dbe22e44158b", "CgkIhZ7r9bcUEAIQDw", 1, 75, true},
    {"Pop_Artist", AchievementType::POP_ARTIST, "18f135d25f554203b01850c5a38fd547", "CgkIhZ7r9bcUEAIQEA", 1, 50, false},
    {"Fast_Travel", AchievementType::FAST_TRAVEL, "907a70c310124037b64ce4228c38fb29", "CgkIhZ7r9bcUEAIQEQ", 1, 75, true},
    {"Super_Social", AchievementType::SUPER_SOCIAL, "7f15052434b945df9e7769b10f4205b4", "CgkIhZ7r9bcUEAIQEg", 1, 50, false},
    {"Promo_Game_A", AchievementType::PROMO_GAME_A, "c6f877186d76407e881ed162ae2eb154", "CgkIhZ7r9bcUEAIQEw", 1, 25, false},
    {"Promo_Game_B", AchievementType::PROMO_GAME_B, "ec66a78795e741d1b731af10506bf2ef", "CgkIhZ7r9bcUEAIQFA", 1, 25, false},
    {"Promo_Game_C", AchievementType::PROMO_GAME_C, "3f98e2774cbd47ad9c90a9587403e430", "CgkIhZ7r9bcUEAIQFQ", 1, 25, false},
    {"Promo_Game_D", AchievementType::PROMO_GAME_D, "c7a2ea20b2f14c94ae05319acb5c7427", "CgkIhZ7r9bcUEAIQFg", 1, 25, false},
};

}  // namespace

// Makes new objects on every call, so two lists never share progress or other state held in an
// Achievement. The table itself is only read.
std::vector<std::shared_ptr<Achievement>> BuildAchievements() {
  std::vector<std::shared_ptr<Achievement>> list;
  for (const Entry& e : Entries) {
    auto achievement = std::make_shared<Achievement>();
    achievement->name = e.name;
    achievement->uid = e.uid;
    achievement->achievementType = e.type;
    // The online id is separate from the uid above: one addresses the online service, the other
    // the local flags, and they must not be interchanged.
    achievement->GPGCID = e.onlineId;
    achievement->completionCount = e.completionCount;
    achievement->rewardedXp = e.rewardedXp;
    achievement->hidden = e.hidden;
    // Moving the pointer leaves the list as the sole owner until the caller shares it.
    list.push_back(std::move(achievement));
  }
  return list;
}

// Passes a freshly built list as a temporary; nothing in this code keeps a second reference to it.
void RegisterAchievements() { Orvane::Achievements::AchievementsController::SetAchievementList(BuildAchievements()); }
