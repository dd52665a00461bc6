/*
 * Places the controllers for outside links, mail and promotions, then builds the button and window
 * that use them. Row gives the entries one look, and the component added afterwards decides what a
 * press does: open a link, send the mail or follow a promotion. A running slot number places the
 * entries in one or two columns, depending on the canvas width. Rows live on a grid layer that
 * mirrors for right-to-left languages, while the identifier hangs on the window itself. Each entry
 * is also registered with the ScreenWindow.
 */
#include "content/scenes/LinksWindow.h"

#include <string>

#include "content/scenes/ScreenWindow.h"
#include "content/scenes/UiBuild.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/Email/EmailController.h"
#include "game/framework/Email/UIButtonSendEmail.h"
#include "game/framework/Email/UIGrabUser.h"
#include "game/framework/External/ExternalController.h"
#include "game/framework/External/PromotionalManager.h"
#include "game/framework/External/UIButtonExternal.h"
#include "game/framework/External/UIPromotionalLink.h"
#include "game/framework/Localisation/UIRightToLeftMirror.h"
#include "game/framework/Tween/WindowTween.h"
#include "game/framework/UI/UIButtonTriggerTween.h"

namespace {

using engine::Color;
using engine::Vec2;
using Orvane::External::ExternalLink;

// Where the links lead: configuration, one address per link in link order.
constexpr const char* Urls[Orvane::External::ExternalLinkCount] = {
    "https://example.org/rubbletown/store",          "https://example.org/rubbletown/community",
    "https://example.org/rubbletown/privacy",        "https://example.org/rubbletown/social",
    "https://example.org/channels/crash-course",     "https://example.org/channels/demolition-daily",
    "https://example.org/rubbletown/videos",         "https://example.org/games/skyline-stacker",
    "https://example.org/games/harbour-havoc",       "https://example.org/games/meteor-miner",
    "https://example.org/games/tiny-tornado",        "https://example.org/friends/rubble-review",
};
// The first address receives the data-deletion mail and the second gets a copy; both are handed to
// the EmailController below.
constexpr const char* DataDeletionAddress = "privacy@example.org";
constexpr const char* DeveloperDataAddress = "data@example.org";

// The icon and caption positions in Row and the column offset and window width in BuildLinksWindow
// are worked out from this size.
constexpr Vec2 RowSize{580.0f, 96.0f};
const Color RowColour = Color::FromHex(0x2F3A40);

/// A window button with an icon and the caption of `key` (none: a caption that code fills, handed
/// back in `captionOut`; the button's own centred caption stays empty, under the icon). The
/// grid that holds the rows mirrors them for right-to-left languages, each row's insides too.
engine::Button& Row(engine::Scene& scene, engine::Transform& parent, const std::string& name, const char* icon,
                    const std::string& key, Vec2 at, engine::Text** captionOut = nullptr) {
  engine::Button& b = UiBuild::Button(scene, name, parent, "", RowColour, {0.5f, 1.0f}, RowSize, at);
  // The icon covers 14 to 86 units from the left and the caption 100 to 560, which leaves 20 free
  // at the right end of a 580 row.
  auto& image = UiBuild::Rect(scene, "Icon", b.transform(), {0.0f, 0.5f}, {72.0f, 72.0f}, {14.0f, 0.0f})
                    .AddComponent<engine::Image>();
  image.sprite = UiBuild::Icon(icon);
  image.raycastTarget = false;
  const Vec2 captionSize{RowSize.x - 120.0f, RowSize.y - 12.0f};
  // With a key the caption follows the language. Without one it is a plain empty label with no key
  // attached, so that whatever fills it later is not replaced by a table text.
  engine::Text& caption =
      key.empty() ? UiBuild::Label(scene, name + "Caption", b.transform(), "", 38.0f, {0.0f, 0.5f}, captionSize, {100.0f, 0.0f})
                  : ScreenWindow::KeyedLabel(scene, b.transform(), name + "Caption", key, 38.0f, {0.0f, 0.5f}, captionSize,
                                             {100.0f, 0.0f});
  caption.alignment = engine::TextAnchor::MiddleLeft;
  caption.bestFit = true;
  caption.minSize = 16.0f;
  caption.maxSize = 38.0f;
  caption.wrap = false;
  // Callers that have no use for the caption leave captionOut null.
  if (captionOut) *captionOut = &caption;
  return b;
}

}  // namespace

// Depends on the store page staying first in Urls. The pointer is to constant text, so the caller
// must not free it.
const char* StorePageUrl() { return Urls[0]; }

void BuildLinksWindow(engine::Scene& scene, engine::Transform& canvas) {
  auto& external = scene.CreateObject("ExternalController").AddComponent<Orvane::External::ExternalController>();
  // Copied by position, so the order of Urls must match the numbering of ExternalLink; an address
  // inserted in the wrong place shifts those after it onto other links.
  for (int i = 0; i < Orvane::External::ExternalLinkCount; ++i) external.urls[static_cast<size_t>(i)] = Urls[i];
  auto& email = scene.CreateObject("EmailController").AddComponent<Orvane::Email::EmailController>();
  email.recipient = DataDeletionAddress;
  email.cc = DeveloperDataAddress;
  // The lists are made from the single fields, which therefore have to be set first.
  email.recipients = {email.recipient};
  email.ccRecipients = {email.cc};
  auto& promotions = scene.CreateObject("PromotionalManager").AddComponent<Orvane::External::PromotionalManager>();
  promotions.availablePromotions = {{"Skyline Stacker", ExternalLink::PromotionA, false, UiBuild::Icon("Promo")},
                                    {"Harbour Havoc", ExternalLink::PromotionB, false, UiBuild::Icon("Promo")},
                                    {"Meteor Miner", ExternalLink::PromotionC, false, UiBuild::Icon("Promo")},
                                    {"Tiny Tornado", ExternalLink::PromotionD, false, UiBuild::Icon("Promo")}};

  engine::Button& open = UiBuild::Button(scene, "LinksButton", canvas, "", RowColour, {1.0f, 1.0f}, {90.0f, 90.0f},
                                         {-140.0f, -30.0f});
  auto& openIcon = UiBuild::Rect(scene, "Icon", open.transform(), {0.5f, 0.5f}, {72.0f, 72.0f}).AddComponent<engine::Image>();
  openIcon.sprite = UiBuild::Icon("Links");
  openIcon.raycastTarget = false;
  // The opener is made before the window it opens, so its tween is filled in further down, once
  // Build has returned.
  auto& opener = open.gameObject().AddComponent<Orvane::UI::UIButtonTriggerTween>();

  // Rows are 96 high and 110 apart, which leaves 14 between them. Column centres at -304 and 304
  // leave 28 between the two columns.
  const float top = -130.0f, pitch = 110.0f, column = RowSize.x * 0.5f + 14.0f;
  // Must equal the number of Row calls below: eight links, the deletion mail and the promotion.
  // The window's height comes from it, so a further row needs a higher count, and an even one to
  // fill both columns.
  constexpr int rows = 10;
  // Two columns when the screen is wide enough, else one above the other.
  const bool twoColumns = ScreenWindow::CanvasSize().x >= 2.0f * RowSize.x + 150.0f;
  // Two columns ask for 1250 by 130 + 5 * 110 + 100 = 780 units, one column for 660 by 1330. The
  // 130 holds the title and the 100 the identifier.
  const Vec2 wanted = twoColumns ? Vec2{2.0f * RowSize.x + 90.0f, 130.0f + (rows / 2) * pitch + 100.0f}
                                 : Vec2{RowSize.x + 80.0f, 130.0f + rows * pitch + 100.0f};
  ScreenWindow w = ScreenWindow::Build(scene, canvas, "LinksWindow", "Links", wanted);
  opener.windowTween = w.tween;
  engine::Transform& wt = w.window->transform();
  // The rows' own layer over the whole window, so that in Arabic and Hebrew the columns change
  // sides as each row reads from the right (the title, close button and identifier stay put).
  engine::GameObject& grid = scene.CreateObject("LinksGrid", &wt);
  grid.AddComponent<engine::RectTransform>().Stretch();
  engine::Transform& gt = grid.transform();
  // `name` is the object's name and `key` the caption's table key; they can differ, as for the
  // store and privacy rows.
  struct Link {
    const char* name;
    const char* icon;
    const char* key;
    ExternalLink link;
  };
  const Link links[] = {
      {"LinkStore", "Store", "RateUs", ExternalLink::DeveloperStorePage},
      {"LinkCommunity", "Chat", "LinkCommunity", ExternalLink::CommunityChat},
      {"LinkDeveloperPage", "Person", "LinkDeveloperPage", ExternalLink::DeveloperSocialPage},
      {"LinkCreatorPage", "Person", "LinkCreatorPage", ExternalLink::CreatorSocialPage},
      {"LinkOurVideos", "Video", "LinkOurVideos", ExternalLink::DeveloperVideoChannel},
      {"LinkVideoChannel1", "Video", "LinkVideoChannel1", ExternalLink::VideoChannelA},
      {"LinkVideoChannel2", "Video", "LinkVideoChannel2", ExternalLink::VideoChannelB},
      {"LinkPrivacy", "Privacy", "PrivacyPolicy", ExternalLink::PrivacyPolicy},
  };
  int slot = 0;
  // With two columns the slots fill left, right, then down: slot 3 is at x = 304, y = -130 - 110 =
  // -240. With one column the same slot is at x = 0, y = -460.
  auto at = [&](int i) {
    if (twoColumns) return Vec2{(i % 2 == 0 ? -column : column), top - pitch * static_cast<float>(i / 2)};
    return Vec2{0.0f, top - pitch * static_cast<float>(i)};
  };
  for (const Link& l : links) {
    // The slot number goes on counting after this loop, so the deletion mail gets slot 8 and the
    // promotion slot 9, side by side in the last row of two columns.
    engine::Button& b = Row(scene, gt, l.name, l.icon, l.key, at(slot++));
    b.gameObject().AddComponent<Orvane::External::UIButtonExternal>().link = l.link;
    w.AddElement(b.gameObject());
  }
  engine::Button& deletion = Row(scene, gt, "DataDeletionButton", "Mail", "DataDeletion", at(slot++));
  // Takes the place of UIButtonExternal, because this row starts a mail to the addresses set above
  // and has no entry in Urls.
  deletion.gameObject().AddComponent<Orvane::Email::UIButtonSendEmail>();
  w.AddElement(deletion.gameObject());

  // The promotion of one of our other games not yet visited; gone for good once pressed.
  engine::Text* promoCaption = nullptr;
  // The empty key asks Row for a caption without a table text and hands it back, since
  // UIPromotionalLink needs to write to it.
  engine::Button& promo = Row(scene, gt, "PromotionButton", "Promo", "", at(slot++), &promoCaption);
  // This is the image on the button object itself, its background; the icon is a separate child.
  promo.gameObject().GetComponent<engine::Image>()->color = Color::FromHex(0x3D7EA6);
  promo.gameObject().AddComponent<engine::CanvasGroup>();
  auto& promoLink = promo.gameObject().AddComponent<Orvane::External::UIPromotionalLink>();
  // Relies on Row naming its icon child "Icon"; if that name changes, this lookup has to change
  // with it.
  promoLink.image = promo.transform().Find("Icon")->gameObject().GetComponent<engine::Image>();
  // Its caption names the game ("PromoTry"), set by the button in the current language.
  promoLink.caption = promoCaption;
  promoLink.manager = &promotions;
  w.AddElement(promo.gameObject());
  // Last, so that it finds every row built.
  grid.AddComponent<Orvane::Localisation::UIRightToLeftMirror>();

  // For support: the device identifier, along the bottom.
  engine::Text& id = UiBuild::Label(scene, "DeviceId", wt, "", 26.0f, {0.5f, 0.0f}, {w.size.x - 80.0f, 50.0f}, {0.0f, 26.0f});
  id.fontStyle = engine::FontStyle::Regular;
  id.color = Color::FromHex(0x8E9AA3);
  id.bestFit = true;
  id.minSize = 12.0f;
  id.maxSize = 26.0f;
  id.wrap = false;
  // The label starts empty, and the component holds a pointer to it so that it can put the
  // identifier there.
  id.gameObject().AddComponent<Orvane::Email::UIGrabUser>().userIdText = &id;
  // Registered like the rows, although it is not a child of the grid and so is not mirrored.
  w.AddElement(id.gameObject());
}
