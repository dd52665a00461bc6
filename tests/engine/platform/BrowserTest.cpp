// Outside addresses reach the browser only when they are plain web pages: nothing that
// xdg-open could take for an option, a file or a second argument.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Browser.h"

using namespace engine;

namespace {

// Puts a recorder in place of the real opener, so the tests see exactly which addresses would be
// handed over and no browser starts.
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
    // The opener captures this fixture, so it must be removed before the fixture is destroyed.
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
    // A refusal has to show twice: in the return value and in the recorder, which must not have
    // been called.
    EXPECT_EQ(Browser::OpenUrl(c.url), c.opens) << c.url;
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
  }
}

TEST_F(BrowserTest, AMailGoesOutAsOneMailtoAddressWhoseTextsCannotAddHeaders) {
  struct Case {
    const char* to;
    const char* cc;
    const char* subject;
    const char* body;
    const char* url;  // nullptr: refused, nothing opened
  };
  // In the two texts a space becomes %20 and a colon %3A, while the addresses keep their @ and +
  // as they are. An empty cc drops its field, but an empty body still leaves "body=" at the end.
  const Case cases[] = {
      {"privacy@example.org", "", "Request: Data Deletion (Rubbletown)", "Hello, id: 3f",
       "mailto:privacy@example.org?subject=Request%3A%20Data%20Deletion%20%28Rubbletown%29&body=Hello%2C%20id%3A%203f"},
      {"a.b+c@mail.example.org", "data@example.org", "x", "",
       "mailto:a.b+c@mail.example.org?cc=data@example.org&subject=x&body="},
      // A line break or an ampersand in a text stays text.
      {"privacy@example.org", "", "a\r\nBcc: x@evil.example", "1&to=x@evil.example",
       "mailto:privacy@example.org?subject=a%0D%0ABcc%3A%20x%40evil.example&body=1%26to%3Dx%40evil.example"},
      {"privacy@example.org?bcc=x@evil.example", "", "s", "b", nullptr},
      {"privacy@example.org", "bad cc@example.org", "s", "b", nullptr},
      {"--option@example.org x", "", "s", "b", nullptr},
      {"nobody", "", "s", "b", nullptr},
      {"@example.org", "", "s", "b", nullptr},
      {"a@b@example.org", "", "s", "b", nullptr},
      {"a@localhost", "", "s", "b", nullptr},
      {"a@.example.org", "", "s", "b", nullptr},
  };
  for (const Case& c : cases) {
    opened.clear();
    // The expected address doubles as the expected result: a null one means that OpenMail must
    // return false.
    EXPECT_EQ(Browser::OpenMail(c.to, c.cc, c.subject, c.body), c.url != nullptr) << c.to;
    if (c.url) {
      // This stops the test on a wrong count, because the next line reads the first element.
      ASSERT_EQ(opened.size(), 1u) << c.to;
      EXPECT_EQ(opened[0], c.url);
    } else {
      EXPECT_TRUE(opened.empty()) << c.to;
    }
  }
  // A mail address is no web page.
  EXPECT_FALSE(Browser::OpenUrl("mailto:privacy@example.org"));
}

}  // namespace
