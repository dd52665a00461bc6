#pragma once
#include <functional>
#include <string>

namespace engine {

/// Opens outside web pages in the system browser, and prepared mails in the mail program.
class Browser {
 public:
  using Opener = std::function<bool(const std::string& url)>;

  /// An address the browser may be handed: http or https, a host, and no spaces,
  /// quotes or control characters.
  static bool IsOpenableUrl(const std::string& url);
  /// Hands `url` to the system browser (xdg-open, started without a shell and not
  /// waited for); false when the address is refused or the browser cannot be started.
  static bool OpenUrl(const std::string& url);
  /// A plain e-mail address: letters, digits and . _ % + - before one @, a dotted host after.
  static bool IsMailAddress(const std::string& address);
  /// "mailto:" `to` with `cc`, `subject` and `body` percent-encoded, or empty when an address
  /// is refused (`cc` may be empty).
  static std::string MailToUrl(const std::string& to, const std::string& cc, const std::string& subject,
                               const std::string& body);
  /// Hands a prepared mail to the desktop's mail program the way pages are opened (the same
  /// opener); false when an address is refused or nothing could be started.
  static bool OpenMail(const std::string& to, const std::string& cc, const std::string& subject, const std::string& body);
  /// Replaces how pages are opened (headless runs and tests); empty restores the system browser.
  /// `showsPages` false says that nobody will see what is opened (a headless run only names it
  /// in the log), so nothing should ask the player to open a page.
  static void SetOpener(Opener opener, bool showsPages = true);
  /// False while pages only go to the log: a prompt leading to a page would wait for nobody.
  static bool ShowsPages();
};

}  // namespace engine
