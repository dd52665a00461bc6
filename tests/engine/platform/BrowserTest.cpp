// Outside addresses reach the browser only when they are plain web pages: nothing that
// xdg-open could take for an option, a file or a second argument.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Browser.h"

using namespace engine;

namespace {

class BrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Browser::SetOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    Browser::SetOpener(nullptr);
    Log::ClearCaptured();
  }
  std::vector<std::string> opened;
};

TEST_F(BrowserTest, OnlyPlainWebAddressesAreHandedOver) {
  struct Case {
    const char* url;
    bool opens;
  };
  const Case cases[] = {
      {"https://example.org/rubbletown/privacy", true},
      {"http://example.org", true},
      {"https://example.org/a?b=c&d=e#f", true},
      {"file:///etc/passwd", false},
      {"--help", false},
      {"https://", false},
      {"https://-x.example.org", false},
      {"https:///local", false},
      {"https://example.org/a b", false},
      {"https://example.org/\"x", false},
      {"https://example.org/\nrm", false},
      {"javascript:alert(1)", false},
      {"", false},
  };
  for (const Case& c : cases) {
    opened.clear();
    EXPECT_EQ(Browser::OpenUrl(c.url), c.opens) << c.url;
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
  }
}

}  // namespace
