/*
 * Turns the cloud controller's two score lists into rows of scene objects. A refresh is a full
 * rebuild: both panels are emptied, filled from the lists the controller holds at that moment, and
 * the status line is chosen last. Refreshes come from enabling the screen, from the window
 * opening, and from two subscriptions held only while the component is enabled. Loading only asks
 * the controller for new data; later answers come back through its update event and cause another
 * rebuild.
 */
#include "game/framework/Achievements/UILeaderboard.h"

#include <vector>

#include "engine/base/RunStats.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/framework/Achievements/UILeaderboardItem.h"
#include "game/framework/Cloud/CloudController.h"
#include "game/framework/Localisation/LocalisationController.h"
#include "game/framework/Localisation/TextTable.h"
#include "game/framework/Localisation/UILocalisedText.h"
#include "game/framework/Tween/WindowTween.h"

namespace Orvane::Achievements {
namespace {

using Cloud::CloudController;
using Localisation::TextTable;

// The search resumes behind the inserted text, so a replacement that itself contains the
// placeholder is not expanded again. `from` must not be empty: an empty pattern is found at every
// position and the loop would not end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

/// The shaping tag of the current language (Japanese, Korean and Chinese glyph forms).
std::string LanguageTag() {
  const auto* localisation = Localisation::LocalisationController::controller.Get();
  return localisation ? std::string(Localisation::LanguageTag(localisation->currentLanguage)) : std::string();
}

void Clear(engine::Transform* panel) {
  if (!panel) return;
  // Switched off at once so that the panel's layout skips them before they are gone.
  const std::vector<engine::Transform*> children = panel->Children();
  // The loop walks its own copy of the child list, so removing a child cannot disturb the
  // iteration.
  for (engine::Transform* child : children) {
    child->gameObject().SetActive(false);
    engine::Destroy(child->gameObject());
  }
}

}  // namespace

void UILeaderboard::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("uiLeaderboardItemObj", uiLeaderboardItemObj);
  v("allTimeLeaderboardContentPanel", allTimeLeaderboardContentPanel);
  v("dailyLeaderboardContentPanel", dailyLeaderboardContentPanel);
  v("firstPlaceColour", firstPlaceColour);
  v("secondPlaceColour", secondPlaceColour);
  v("thirdPlaceColour", thirdPlaceColour);
  v("leaderboardRankAllTime", leaderboardRankAllTime);
  v("leaderboardRankDaily", leaderboardRankDaily);
  v("statusText", statusText);
  v("windowTween", windowTween);
}

void UILeaderboard::Awake() { instance = this; }

void UILeaderboard::OnDestroy() {
  // A newer screen may already have taken `instance` in its Awake; the check keeps this one from
  // clearing that reference.
  if (instance.Get() == this) instance.Reset();
}

void UILeaderboard::OnEnable() {
  // The handlers test a Ref instead of using a bare `this`, so a call after the object is gone
  // does nothing.
  engine::Ref<UILeaderboard> self(this);
  auto refresh = [self] {
    if (self) self->RefreshLeaderboardContentPanels();
  };
  *_leaderboardUpdated = CloudController::onLeaderboardUpdatedE.Subscribe(refresh);
  *_languageChanged = Localisation::LocalisationController::onLanguageChangedE.Subscribe(refresh);
  // Events raised while the screen was disabled were missed, so it catches up once here.
  RefreshLeaderboardContentPanels();
}

void UILeaderboard::OnDisable() {
  _leaderboardUpdated->Reset();
  _languageChanged->Reset();
}

void UILeaderboard::Update() {
  const Tween::WindowTween* window = windowTween.Get();
  const bool open = window && window->CheckOpen();
  // Acts only on the change from not open to open: closed, open, open, closed, open loads twice.
  // Testing `open` alone would load again every frame, and each load empties the lists.
  if (open && !_wasOpen) {
    engine::RunStats::Add("leaderboard_opened", 1.0);
    LoadLeaderboards();
  }
  _wasOpen = open;
}

void UILeaderboard::LoadLeaderboards() {
  if (CloudController* cloud = CloudController::controller()) {
    cloud->LoadAllTimeLeaderboard();
    cloud->LoadDailyLeaderboard();
  }
  // With the cloud switched off, or without a controller, no update event follows, so the screen
  // is rebuilt directly.
  RefreshLeaderboardContentPanels();
}

void UILeaderboard::RefreshLeaderboardContentPanels() {
  // Clearing comes first because populating only appends; without it each refresh would add a
  // second set of rows.
  ClearLeaderboardsPane();
  PopulateAllTimeLeaderboard();
  PopulateDailyLeaderboard();
  ShowStatus();
}

void UILeaderboard::ClearLeaderboardsPane() {
  Clear(allTimeLeaderboardContentPanel.Get());
  Clear(dailyLeaderboardContentPanel.Get());
}

void UILeaderboard::PopulateAllTimeLeaderboard() { Populate(true); }
void UILeaderboard::PopulateDailyLeaderboard() { Populate(false); }

void UILeaderboard::Populate(bool allTime) {
  const CloudController* cloud = CloudController::controller();
  engine::Transform* panel = (allTime ? allTimeLeaderboardContentPanel : dailyLeaderboardContentPanel).Get();
  const engine::GameObject* row = uiLeaderboardItemObj.Get();
  const std::string tag = LanguageTag();
  if (cloud && panel && row) {
    const auto& rows = allTime ? cloud->RetrieveAllTimeLeaderboardScore() : cloud->RetrieveDailyLeaderboardScore();
    engine::RunStats::Set(allTime ? "leaderboard_rows_all_time" : "leaderboard_rows_today", static_cast<double>(rows.size()));
    for (const Cloud::CloudLeaderboard& entry : rows) {
      engine::GameObject& copy = engine::Instantiate(*row, panel);
      copy.SetActive(true);
      auto* item = copy.GetComponent<UILeaderboardItem>();
      if (!item) continue;
      item->SetValues(entry, *this);
      if (item->rankText) item->rankText->language = tag;
    }
  }
  // The standing is independent of the rows: it is written even when the panel or the row template
  // is missing.
  if (engine::Text* rank = (allTime ? leaderboardRankAllTime : leaderboardRankDaily).Get()) {
    rank->language = tag;
    if (cloud)
      rank->text = allTime ? PersonalRankText(cloud->AllTimeRank, cloud->AllTimeFormattedScore)
                           : PersonalRankText(cloud->DailyRank, cloud->DailyFormattedScore);
    else
      rank->text = PersonalRankText(0, CloudController::Unranked);
  }
}

void UILeaderboard::ShowStatus() {
  Localisation::UILocalisedText* status = statusText.Get();
  if (!status) return;
  const CloudController* cloud = CloudController::controller();
  std::string key;
  // A switched-off cloud takes precedence over empty lists. One filled list is enough to hide the
  // status: ten rows for all time and none for today leave the key empty.
  if (!CloudController::CloudEnabled())
    key = "LeaderboardOff";
  else if (!cloud || (cloud->RetrieveAllTimeLeaderboardScore().empty() && cloud->RetrieveDailyLeaderboardScore().empty()))
    key = "LeaderboardNoScore";
  if (!key.empty() && status->jsonKey != key) {
    status->jsonKey = key;
    status->UpdateLocale();
  }
  status->gameObject().SetActive(!key.empty());
}

// A rank of 0 or less counts as unranked. Rank 12 with "3,400" gives "Personal Rank: 12 | 3,400";
// rank 0 gives "-" in the first place, and the second place is translated only if the score is
// still the `Unranked` marker.
std::string UILeaderboard::PersonalRankText(int rank, const std::string& formattedScore) {
  const bool unranked = rank <= 0;
  std::string text = TextTable::Get("LeaderboardPersonalRank");
  ReplaceAll(text, "{0}", unranked ? "-" : std::to_string(rank));
  // The standing reads "Unranked" until a score loads; the player sees it in their language.
  ReplaceAll(text, "{1}", unranked && formattedScore == CloudController::Unranked ? TextTable::Get("Unranked") : formattedScore);
  return text;
}

}  // namespace Orvane::Achievements
