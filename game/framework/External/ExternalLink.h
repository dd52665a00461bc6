#pragma once

namespace Orvane::External {

/// The outside pages the game links to, in this order.
enum class ExternalLink {
  DeveloperStorePage = 0,
  CommunityChat = 1,
  PrivacyPolicy = 2,
  DeveloperSocialPage = 3,
  VideoChannelA = 4,
  VideoChannelB = 5,
  DeveloperVideoChannel = 6,
  PromotionA = 7,
  PromotionB = 8,
  PromotionC = 9,
  PromotionD = 10,
  CreatorSocialPage = 11,
};

constexpr int ExternalLinkCount = 12;

}  // namespace Orvane::External
