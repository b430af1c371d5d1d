/*
 * Exercises the lookup of brotli-packed files by request path. The fixture packs seven small texts
 * and registers them; the tests then compare bodies, content types and buffer addresses. The last
 * test needs no fixture: it covers an empty store and the compression helpers by themselves.
 */
#include "config/embedded_files.hpp"

#include <gtest/gtest.h>

#include <deque>

namespace {

using pw::config::EmbeddedFiles;

std::vector<std::uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

class EmbeddedFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& [key, text] : std::vector<std::pair<std::string, std::string>>{
             {"/index.html", "<!doctype html><div id=root></div>"},
             {"/fonts/inter.ttf", "FONT"},
             {"/assets/index-abc.js", "console.log(1)"},
             {"/a b.css", "body{}"},
             {"/what?#.txt", "odd name"},
             {"/docs/index.html", "docs"},
             {"/about.html", "about"}}) {
      // A deque leaves existing elements in place as it grows, so references to earlier blobs stay
      // valid. It is declared before files_ and is therefore destroyed after it.
      packed_.push_back(pw::config::brotli_compress(bytes(text)));
      files_.add(key, packed_.back());
    }
  }
  std::string served(const std::string& path, std::string* type = nullptr) {
    auto f = files_.resolve(path);
    if (!f) return "<none>";
    if (type) *type = f->content_type;
    return {f->bytes->begin(), f->bytes->end()};
  }
  std::deque<std::vector<std::uint8_t>> packed_;
  EmbeddedFiles files_;
};

TEST_F(EmbeddedFilesTest, ResolvesInTheDocumentedOrder) {
  struct Case {
    const char* path;
    const char* body;
    const char* type;
  };
  // Exact names win, then "/docs/" finds its index.html and "/about" finds about.html; anything
  // else gets the start page, even a missing font. In "/what%3F%23.txt" the query must be cut
  // before the escapes are decoded, or the decoded "?" would shorten the name to "/what".
  const Case cases[] = {
      {"/", "<!doctype html><div id=root></div>", "text/html"},
      {"", "<!doctype html><div id=root></div>", "text/html"},
      {"/app/home/01", "<!doctype html><div id=root></div>", "text/html"},
      {"/fonts/inter.ttf", "FONT", "font/ttf"},
      {"/fonts/missing.ttf", "<!doctype html><div id=root></div>", "text/html"},
      {"/assets/index-abc.js", "console.log(1)", "text/javascript"},
      {"/a%20b.css", "body{}", "text/css"},
      {"/a%20b.css?v=2#top", "body{}", "text/css"},
      {"/what%3F%23.txt", "odd name", "text/plain"},
      {"/docs/", "docs", "text/html"},
      {"/about", "about", "text/html"},
      {"/bad%zzescape", "<!doctype html><div id=root></div>", "text/html"},
  };
  for (const auto& c : cases) {
    std::string type;
    EXPECT_EQ(served(c.path, &type), c.body) << c.path;
    EXPECT_EQ(type, c.type) << c.path;
  }
}

TEST_F(EmbeddedFilesTest, DecompressesEachFileOnceAndKeepsItAcrossAMove) {
  auto first = files_.resolve("/assets/index-abc.js");
  EmbeddedFiles moved = std::move(files_);
  auto again = moved.resolve("/assets/index-abc.js");
  ASSERT_TRUE(first && again);
  // Comparing addresses rather than contents shows that the second lookup reused the first buffer,
  // even though the store was moved in between.
  EXPECT_EQ(first->bytes.get(), again->bytes.get());
  // A route path and the start page itself share the start page's bytes.
  EXPECT_EQ(moved.resolve("/app/home/01")->bytes.get(), moved.resolve("/")->bytes.get());
}

TEST(EmbeddedFiles, MissingStartPageIsNotFoundAndBrotliRoundTrips) {
  EmbeddedFiles empty;
  EXPECT_FALSE(empty.resolve("/").has_value());
  std::vector<std::uint8_t> big(200000);
  // The pattern repeats every 251 bytes, so it must shrink when packed; for example, index 36
  // gives 252 % 251 = 1.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7 % 251);
  auto packed = pw::config::brotli_compress(big);
  EXPECT_LT(packed.size(), big.size());
  EXPECT_EQ(pw::config::brotli_decompress(packed), big);
  const std::uint8_t junk[] = {1, 2, 3, 4};
  EXPECT_FALSE(pw::config::brotli_decompress(junk).has_value());
}

}  // namespace
