/*
 * Tests single patterns and the two normalising functions, without a permission set around them.
 * Paths are normalised before they are matched, as a compiled scope does it, while addresses go to
 * the pattern just as written.
 */
#include "config/scope_match.hpp"

#include <gtest/gtest.h>

namespace {

using pw::config::normalise_path;
using pw::config::Pattern;
using pw::config::ScopeFolders;

TEST(ScopeMatch, PathPatterns) {
  // The space and the "*" in these folder names are deliberate test input: both must be compared
  // as ordinary characters.
  const ScopeFolders f{"/home/u/.local/share/app", "/home/u/Desk top", "/home/u/Down*loads"};
  struct Case {
    const char* pattern;
    const char* path;
    bool matches;
  };
  const std::vector<Case> cases = {
      {"**", "/", true},
      {"**", "/home/u/.config/app/c1.db", true},
      {"**", "/home/u/.hidden/.deeper/file", true},
      {"$APPDATA/**", "/home/u/.local/share/app/print/kot.typ", true},
      {"$APPDATA/**", "/home/u/.local/share/app", false},
      {"$APPDATA", "/home/u/.local/share/app", true},
      {"$APPDATA", "/home/u/.local/share/app2", false},
      {"$APPDATA/**", "/home/u/.local/share/apple/x", false},
      {"$DESKTOP/**", "/home/u/Desk top/export.xlsx", true},
      // A folder's name is literal: its "*" is no wildcard.
      {"$DOWNLOAD/**", "/home/u/Down*loads/setup.exe", true},
      {"$DOWNLOAD/**", "/home/u/Downxloads/setup.exe", false},
      {"/data/*.pdf", "/data/a.pdf", true},
      {"/data/*.pdf", "/data/sub/a.pdf", false},
      {"/data/**/*.pdf", "/data/sub/deeper/a.pdf", true},
  };
  for (const auto& c : cases) {
    auto p = Pattern::path(c.pattern, f);
    // Stops the test before an empty result is dereferenced. The paths have no such guard, so each
    // one in the table must be absolute.
    ASSERT_TRUE(p) << c.pattern;
    EXPECT_EQ(p->matches(*normalise_path(c.path)), c.matches) << c.pattern << " ~ " << c.path;
  }
  // Two ways to get nothing: a variable that is not known, and a known one whose folder is empty.
  EXPECT_FALSE(Pattern::path("$HOME/**", f));
  EXPECT_FALSE(Pattern::path("$APPDATA/**", ScopeFolders{}));
}

TEST(ScopeMatch, UrlPatterns) {
  EXPECT_TRUE(Pattern::url("https://*").matches("https://a.example/b/c?d=e#f"));
  // A wildcard also matches an empty run.
  EXPECT_TRUE(Pattern::url("https://*").matches("https://"));
  EXPECT_FALSE(Pattern::url("https://*").matches("http://a.example"));
  // Matching starts at the first character, so a leading space is enough to fail.
  EXPECT_FALSE(Pattern::url("https://*").matches(" https://a.example"));
  EXPECT_TRUE(Pattern::url("mailto:*").matches("mailto:a@b.in"));
  EXPECT_TRUE(Pattern::url("https://*.example.in/*").matches("https://cdn.example.in/t/kot.typ"));
  EXPECT_FALSE(Pattern::url("https://*.example.in/*").matches("https://example.com/x"));
  EXPECT_EQ(pw::config::normalise_url("HTTPS://Ex.IN/A"), "https://Ex.IN/A");
  EXPECT_EQ(pw::config::normalise_url("no scheme here"), "no scheme here");
}

TEST(ScopeMatch, PathsAreNormalisedLexically) {
  EXPECT_EQ(normalise_path("/a/./b//c/"), "/a/b/c");
  // A ".." that would climb above the root is dropped, so the third one has no effect.
  EXPECT_EQ(normalise_path("/a/b/../../../etc/passwd"), "/etc/passwd");
  EXPECT_EQ(normalise_path("/"), "/");
  EXPECT_FALSE(normalise_path(""));
  EXPECT_FALSE(normalise_path("a/b"));
  // The explicit length keeps the NUL and the "b" in the view; without it the view would end at
  // "/a", which is a valid path.
  EXPECT_FALSE(normalise_path(std::string_view("/a\0b", 4)));
}

}  // namespace
