/*
 * Answers each request at once with failure through its callback, testing the callback first
 * because calling an empty std::function throws.
 */
#include "game/framework/Cloud/LocalSocialPlatform.h"

namespace Orvane::Cloud {

void LocalSocialPlatform::Authenticate(Done done) {
  if (done) done(false);
}

void LocalSocialPlatform::ReportProgress(const std::string&, double, Done done) {
  if (done) done(false);
}

void LocalSocialPlatform::ReportScore(std::int64_t, const std::string&, Done done) {
  if (done) done(false);
}

}  // namespace Orvane::Cloud
