#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine

/// The outside pages of the menu: "LinksButton" (top right, beside the settings cog) opens
/// "LinksWindow" with the store page, the community chat, the social pages and video
/// channels, the privacy policy, the data-deletion mail, one promotion of our other games
/// and the device identifier. Also places the ExternalController, EmailController and
/// PromotionalManager that the buttons need.
void BuildLinksWindow(engine::Scene& scene, engine::Transform& canvas);

/// The web address of the store page, which the review prompt opens as well.
const char* StorePageUrl();
