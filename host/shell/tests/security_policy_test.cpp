/*
 * Checks the policy by searching its text for directives, and the navigation rule by running a
 * table of addresses against expected verdicts. Both are plain functions of their arguments, so no
 * web view is started.
 */
#include "shell/security_policy.hpp"

#include <gtest/gtest.h>

namespace {

using namespace pw::shell;

TEST(ContentSecurityPolicy, AllowsOnlyOwnFilesAndTheCloudForConnections) {
  const std::string csp = content_security_policy({"http://127.0.0.1:*", "https://registry.example.in"});
  // Where the searched text ends in a semicolon, the match also shows that no further source
  // follows; an extra script source would break "script-src 'self';".
  for (const char* directive :
       {"default-src 'self'", "script-src 'self';", "style-src 'self' 'unsafe-inline'", "img-src 'self' data: blob:",
        "font-src 'self'", "connect-src 'self' http://127.0.0.1:* https://registry.example.in;", "object-src 'none'",
        "frame-ancestors 'none'"})
    EXPECT_NE(csp.find(directive), std::string::npos) << directive;
  EXPECT_EQ(csp.find("unsafe-eval"), std::string::npos);
  // With no extra sources the semicolon must follow 'self' directly, without a stray space.
  EXPECT_EQ(content_security_policy({}).find("connect-src 'self';") != std::string::npos, true);
  // Fails for a build whose source list is blank.
  EXPECT_FALSE(configured_connect_sources().empty());
}

TEST(Navigation, TheWindowStaysOnItsOwnOrigin) {
  struct Case {
    std::string uri;
    Navigation verdict;
  } cases[] = {
      {"platewise://localhost/index.html", Navigation::Allow},
      {"platewise://localhost/app/home/01", Navigation::Allow},
      {"blob:platewise://localhost/5b1c", Navigation::Allow},
      {"about:blank", Navigation::Allow},
      {"https://example.com/help", Navigation::OpenExternally},
      {"HTTP://example.com/", Navigation::OpenExternally},
      {"mailto:owner@example.com", Navigation::OpenExternally},
      {"tel:+911234567890", Navigation::OpenExternally},
      {"http://127.0.0.1:47810/", Navigation::OpenExternally},
      {"file:///etc/passwd", Navigation::Refuse},
      {"javascript:alert(1)", Navigation::Refuse},
      {"data:text/html,<p>x</p>", Navigation::Refuse},
      {"blob:https://example.com/5b1c", Navigation::Refuse},
      {"platewise://other/index.html", Navigation::Refuse},
      {"ftp://example.com/", Navigation::Refuse},
  };
  for (const auto& c : cases) EXPECT_EQ(decide_navigation(c.uri, "platewise://localhost"), c.verdict) << c.uri;
}

}  // namespace
