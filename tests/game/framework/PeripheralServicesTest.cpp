// The desktop's outside services: the review prompt, links and the data-deletion mail through
// the browser only, reminders kept for the next start without a notification service, and the
// shared picture's file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/platform/Browser.h"
#include "engine/platform/DesktopNotifications.h"
#include "engine/platform/Paths.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/Email/EmailController.h"
#include "game/framework/External/ExternalController.h"
#include "game/framework/Notifications/DesktopNotificationService.h"
#include "game/framework/Notifications/MobileNotificationsController.h"
#include "game/framework/Ratings/RatingController.h"
#include "game/framework/Tween/ScaleTween.h"
#include "game/framework/Tween/WindowTween.h"
#include "game/ui/UIButtonSharePhoto.h"
#include "tests/game/ProgressFixture.h"

namespace {

namespace fs = std::filesystem;
using Orvane::External::ExternalController;
using Orvane::External::ExternalLink;
using Orvane::Notifications::DesktopNotificationService;
using Orvane::Notifications::MobileNotificationsController;
using Orvane::Notifications::RecordingNotificationService;
using Orvane::Ratings::RatingController;

// Replaces the browser with a recorder for each test, so no page opens on the machine that runs
// them. Other hooks, for notifications and the clock, are set by the tests that need them and
// taken back in TearDown.
class PeripheralServicesTest : public ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    engine::Browser::SetOpener([this](const std::string& url) {
      // The address is recorded even when the browser is set to fail, so the list holds attempts,
      // not successes.
      opened.push_back(url);
      return browserWorks;
    });
  }
  // The opener captures the fixture, and some of the other hooks capture a test's local variables.
  // All of them are static, so they are removed here before anything could call them after the
  // test.
  void TearDown() override {
    engine::Browser::SetOpener(nullptr);
    engine::DesktopNotifications::SetShower(nullptr);
    MobileNotificationsController::SetService(nullptr);
    MobileNotificationsController::clock = nullptr;
    RatingController::startCounted = false;
    ProgressTest::TearDown();
  }
  /// One start of the game's menu: a fresh scene with the prompt and the controller.
  RatingController& Start(int amount) {
    World().Clear(false);
    // This static flag would begin as false in a new process, so clearing it makes the next
    // controller count as a new start. The store is kept, and with it the number of starts.
    RatingController::startCounted = false;
    engine::GameObject& window = World().CreateObject("ReviewPrompt");
    window.AddComponent<engine::RectTransform>().sizeDelta = engine::Vec2{0.0f};
    window.AddComponent<Orvane::Tween::ScaleTween>();
    auto& tween = window.AddComponent<Orvane::Tween::WindowTween>();
    tween.rectSize = {800.0f, 400.0f};
    auto& rating = World().CreateObject("RatingController").AddComponent<RatingController>();
    rating.amountOfTimesToOpenAppBeforeReviewRequest = amount;
    rating.storePageUrl = "https://example.org/store";
    rating.reviewPrompt = &tween;
    // The amount, the address and the prompt are assigned after the controller was added, so it
    // may use them no earlier than this frame, in which it counts the start and decides whether to
    // prompt.
    Frames(1);
    return rating;
  }
  static bool Prompted(const RatingController& rating) { return rating.reviewPrompt && rating.reviewPrompt->CheckOpen(); }

  std::vector<std::string> opened;
  bool browserWorks = true;
};

TEST_F(PeripheralServicesTest, TheReviewIsAskedForFromTheGivenStartUntilOneWasLeft) {
  enum class Answer { None, Rate, RateButNoBrowser, NotNow };
  // The answer is given once, at the first prompt; later prompts in the same case are left
  // unanswered. The length of the list sets how many starts are played.
  struct Case {
    const char* name;
    int amount;
    Answer answerOnFirstPrompt;
    std::vector<bool> promptedOnStart;  // starts 1, 2, 3, ...
  } cases[] = {
      {"rated at once", 2, Answer::Rate, {false, true, false, false}},
      {"a later start", 3, Answer::Rate, {false, false, true, false}},
      {"not now", 2, Answer::NotNow, {false, true, true, true}},
      {"the browser did not open", 2, Answer::RateButNoBrowser, {false, true, true, true}},
      {"asked on the first start", 1, Answer::Rate, {true, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the count of starts and the mark of a review left, both of which would carry over
    // from the previous case.
    engine::KeyValueStore::DeleteAll();
    opened.clear();
    bool answered = false;
    for (size_t start = 0; start < c.promptedOnStart.size(); ++start) {
      RatingController& rating = Start(c.amount);
      // The current start is already in the count when the prompt is decided. With an amount of 2
      // the first start stores 1 and stays quiet, and the second stores 2 and prompts.
      EXPECT_EQ(engine::KeyValueStore::GetInt("TimesLoaded"), static_cast<int>(start) + 1);
      EXPECT_EQ(Prompted(rating), c.promptedOnStart[start]) << "start " << start + 1;
      if (!Prompted(rating) || answered) continue;
      answered = true;
      // The browser fails for this one answer only and works again at the end of the pass.
      browserWorks = c.answerOnFirstPrompt != Answer::RateButNoBrowser;
      if (c.answerOnFirstPrompt == Answer::NotNow)
        rating.DeclineReview();
      else
        rating.LaunchReview();
      // A review counts as left only once the browser accepted the page. A failed launch is
      // treated like a refusal, so the next start prompts again.
      EXPECT_EQ(engine::KeyValueStore::GetInt("ReviewLeft"), c.answerOnFirstPrompt == Answer::Rate ? 1 : 0);
      EXPECT_EQ(rating.reviewRequestSuccessful, c.answerOnFirstPrompt == Answer::Rate);
      browserWorks = true;
    }
    const bool rated = c.answerOnFirstPrompt == Answer::Rate || c.answerOnFirstPrompt == Answer::RateButNoBrowser;
    // A launch that failed still appears as an attempt. The address is expected once, because each
    // case answers one prompt.
    EXPECT_EQ(opened, rated ? std::vector<std::string>{"https://example.org/store"} : std::vector<std::string>{});
  }
}

TEST_F(PeripheralServicesTest, ARunThatShowsNoPagesCountsItsStartsButNeverPrompts) {
  // The second argument declares that this run shows no pages. That holds back the prompt even
  // though the required number of starts is reached at the second one.
  engine::Browser::SetOpener([](const std::string&) { return false; }, false);
  for (int start = 1; start <= 3; ++start) {
    SCOPED_TRACE(start);
    RatingController& rating = Start(2);
    EXPECT_EQ(engine::KeyValueStore::GetInt("TimesLoaded"), start);
    EXPECT_FALSE(Prompted(rating));
  }
  engine::Browser::SetOpener(nullptr);
  EXPECT_TRUE(engine::Browser::ShowsPages()) << "the system browser again";
  // The three starts above were counted, so this is the fourth and already past the amount of 2;
  // it prompts without further waiting.
  EXPECT_TRUE(Prompted(Start(2))) << "a windowed start asks again";
}

TEST_F(PeripheralServicesTest, TheMenuLoadedAgainInOneRunCountsOneStart) {
  Start(2);
  RatingController::startCounted = true;  // what the first menu of a run leaves behind
  // Added directly, since Start would clear the flag. With the flag set the controller leaves the
  // stored count at 1.
  World().CreateObject("RatingController").AddComponent<RatingController>();
  Frames(1);
  EXPECT_EQ(engine::KeyValueStore::GetInt("TimesLoaded"), 1);
}

TEST_F(PeripheralServicesTest, LinksOpenWebPagesOnlyAndCountTheVisitsAchievementsNeed) {
  CreateControllers();
  auto& external = World().CreateObject("ExternalController").AddComponent<ExternalController>();
  // Each link gets its own address, so that the cases which keep the configured one have something
  // to open.
  for (size_t i = 0; i < external.urls.size(); ++i) external.urls[i] = "https://example.org/link" + std::to_string(i);
  // A link opens when its number lies between 0 and 11 and its address is a web address. The cases
  // try other schemes, text that begins like a command-line option, an empty address, and the
  // numbers just outside the range.
  struct Case {
    int link;
    const char* url;  // nullptr: keep the configured one
    bool opens;
  } cases[] = {
      {0, nullptr, true},
      {2, nullptr, true},
      {1, "file:///etc/passwd", false},
      {3, "javascript:alert(1)", false},
      {11, "mailto:someone@example.org", false},
      {8, "--new-window https://example.org", false},
      {7, "", false},
      {-1, nullptr, false},
      {12, nullptr, false},
  };
  for (const Case& c : cases) {
    opened.clear();
    // The numbers -1 and 12 must not index the array here; they are passed on to the controller,
    // which has to refuse them itself.
    if (c.url && c.link >= 0 && c.link < 12) external.urls[static_cast<size_t>(c.link)] = c.url;
    EXPECT_EQ(external.OpenExternalLink(c.link), c.opens) << c.link;
    // A refused link does not reach the opener at all, rather than reaching it and failing.
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.link;
  }
  // A promotion counts even when its page is refused; the video channels count once all three
  // were opened, in any order and across starts (the marks are stored).
  EXPECT_TRUE(Find(AchievementType::PROMO_GAME_B).IsUnlocked());
  EXPECT_FALSE(Find(AchievementType::PROMO_GAME_C).IsUnlocked());
  external.OpenExternalLink(static_cast<int>(ExternalLink::DeveloperVideoChannel));
  external.OpenExternalLink(static_cast<int>(ExternalLink::VideoChannelA));
  EXPECT_FALSE(Find(AchievementType::SUPER_SOCIAL).IsUnlocked());
  // Opening the same channel twice does not stand in for the missing one: a mark is kept for each
  // channel, not a count of visits.
  external.OpenExternalLink(static_cast<int>(ExternalLink::VideoChannelA));
  EXPECT_FALSE(Find(AchievementType::SUPER_SOCIAL).IsUnlocked());
  external.OpenExternalLink(static_cast<int>(ExternalLink::VideoChannelB));
  EXPECT_TRUE(Find(AchievementType::SUPER_SOCIAL).IsUnlocked());
}

TEST_F(PeripheralServicesTest, TheDataDeletionMailIsOneMailtoAddress) {
  auto& email = World().CreateObject("EmailController").AddComponent<Orvane::Email::EmailController>();
  email.recipient = "privacy@example.org";
  email.cc = "data@example.org";
  EXPECT_TRUE(email.SendEmail());
  ASSERT_EQ(opened.size(), 1u);
  // Searching backwards from position 0 and finding a match at 0 tests for a prefix, so the text
  // after the bracket is free to differ. The subject is percent-encoded, with %3A for the colon,
  // %20 for a blank and %28 for the bracket, while the addresses stay as they are.
  EXPECT_EQ(opened[0].rfind("mailto:privacy@example.org?cc=data@example.org&subject=Request%3A%20Data%20Deletion%20%28", 0), 0u)
      << opened[0];
  EXPECT_NE(opened[0].find("delete%20my%20data"), std::string::npos);
  EXPECT_EQ(engine::KeyValueStore::GetInt("SubmittedDataDeletion"), 1);
  // An address that would add to the mail is refused; the request is still marked.
  opened.clear();
  // An ampersand begins a new field in a mailto address, so this recipient would bring a further
  // addressee with it. The mail is refused as a whole, not shortened, and the opener is not
  // called.
  email.recipient = "privacy@example.org&bcc=x@example.org";
  EXPECT_FALSE(email.SendEmail());
  EXPECT_TRUE(opened.empty());
}

TEST_F(PeripheralServicesTest, RemindersWithoutANotificationServiceWaitForTheNextStart) {
  struct Case {
    const char* name;
    bool serviceRuns;
    std::int64_t fireTime;  // "now" is 1000
    int shown;
    bool stillRecorded;
  } cases[] = {
      {"due, shown", true, 900, 1, false},
      {"due, no service: kept for the next start", false, 900, 0, true},
      {"not due: cancelled at the start", true, 5000, 0, false},
      {"not due, no service: cancelled", false, 5000, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::KeyValueStore::DeleteAll();
    int shown = 0;
    // The return value tells the service whether the notification was shown, and that decides
    // whether a due reminder is dropped or kept.
    engine::DesktopNotifications::SetShower([&](const std::string&, const std::string&, const std::string&) {
      if (c.serviceRuns) ++shown;
      return c.serviceRuns;
    });
    // One service schedules and another delivers, as in two runs of the game, so the reminder has
    // to pass through the stored record.
    DesktopNotificationService service;
    service.Schedule({300, "Back", "Wreck", "", "", "reminders", c.fireTime});
    // The next start: what came due shows, the rest is cancelled.
    DesktopNotificationService next;
    // Delivering comes before cancelling; the other way round would remove a due reminder before
    // it could be shown. A reminder for 900 that could not be shown at 1000 stays recorded through
    // the cancelling, while one for 5000 is removed by it.
    next.DeliverDue(1000);
    next.CancelAll();
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(DesktopNotificationService::Recorded().size(), c.stillRecorded ? 1u : 0u);
  }
}

TEST_F(PeripheralServicesTest, GoingToTheBackgroundSchedulesEveryReminderUnderItsPeriod) {
  // The test keeps its own share of the service so that it can read the recorded calls after the
  // controller has made them.
  auto service = std::make_shared<RecordingNotificationService>();
  MobileNotificationsController::SetService(service);
  MobileNotificationsController::clock = [] { return std::int64_t{1000}; };
  auto& reminders = World().CreateObject("Reminders").AddComponent<MobileNotificationsController>();
  // The last number is the period in days. The texts are given as keys, which the controller turns
  // into the wording checked below.
  reminders.notificationData = {{"s", "l", "ReminderTitle", "ReminderText", 3}, {"s", "l", "ReminderWeekTitle", "ReminderWeekText", 7}};
  Frames(1);
  // The start delivers what is due at the clock's 1000, cancels the rest once and registers one
  // channel. Nothing is scheduled yet, since that waits for the game to go to the background.
  EXPECT_EQ(service->delivered, std::vector<std::int64_t>{1000});
  EXPECT_EQ(service->cancelled, 1);
  ASSERT_EQ(service->channels.size(), 1u);
  EXPECT_TRUE(service->scheduled.empty());
  engine::Application::SetPaused(true);
  // Coming back adds no check of its own, but it keeps the application from staying paused for
  // later tests.
  engine::Application::SetPaused(false);
  ASSERT_EQ(service->scheduled.size(), 4u);
  // The id is the period times 100, so the reminders of 3 and 7 days get 300 and 700 and do not
  // collide. The first is due at 1000 + 3 x 86400 = 260200 seconds.
  EXPECT_EQ(service->scheduled[0].id, 300);
  EXPECT_EQ(service->scheduled[0].fireTime, 1000 + 3 * 86400);
  EXPECT_EQ(service->scheduled[0].title, "The city is rebuilt!");
  EXPECT_EQ(service->scheduled[1].id, 700);
  EXPECT_EQ(service->scheduled[1].channel, reminders.androidChannelId);
}

TEST_F(PeripheralServicesTest, ASharedPictureGetsAFreshNameInThePicturesFolder) {
  const fs::path dir = fs::temp_directory_path() / ("rubbletown-pictures-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The file name is built from local time, so the zone is fixed to make the expected names hold
  // on any machine. The C library takes up the change when tzset is called.
  setenv("TZ", "UTC", 1);
  tzset();
  const std::time_t at = 1799080945;  // 2027-01-04 16:42:25 UTC
  struct Case {
    std::vector<const char*> present;
    const char* expected;
  } cases[] = {
      {{}, "Rubbletown 2027-01-04 16-42-25.png"},
      {{"Rubbletown 2027-01-04 16-42-25.png"}, "Rubbletown 2027-01-04 16-42-25 (2).png"},
      {{"Rubbletown 2027-01-04 16-42-25.png", "Rubbletown 2027-01-04 16-42-25 (2).png"},
       "Rubbletown 2027-01-04 16-42-25 (3).png"},
  };
  for (const Case& c : cases) {
    // Files of earlier cases stay in the directory. That does no harm, because each list of
    // present files contains the one before it.
    for (const char* name : c.present) std::ofstream(dir / name) << "x";
    // The first free name is taken: the plain one, then a number in brackets that starts at 2, so
    // an existing picture is not overwritten.
    EXPECT_EQ(UIButtonSharePhoto::PhotoPath(dir, at), dir / c.expected);
  }
  // Without a renderer there is no picture: nothing is written and the reason is given.
  engine::Paths::SetPicturesDirectoryOverride(dir / "shared");
  std::string error;
  EXPECT_TRUE(UIButtonSharePhoto::SavePhoto(error).empty());
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::is_empty(dir / "shared"));
  // The override and the time zone belong to the whole process, so both are taken back, with a
  // second tzset to make the zone's removal count.
  engine::Paths::SetPicturesDirectoryOverride({});
  unsetenv("TZ");
  tzset();
  fs::remove_all(dir);
}

}  // namespace
