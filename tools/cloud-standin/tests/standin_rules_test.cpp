/*
 * Checks the rules behind the server by calling them directly, with no HTTP involved. Hashing and
 * origin verdicts are tested as plain input and output. The switch and data file tests instead run
 * as sequences in which each step builds on the state left by the one before, so their statements
 * cannot be reordered freely.
 */
#include "data_file.hpp"
#include "origin_policy.hpp"
#include "password_hash.hpp"
#include "test_switches.hpp"

#include <gtest/gtest.h>

#include <fstream>

using namespace standin;

TEST(PasswordHash, KnownVectorsAndParametersInTheText) {
  // The text holds the scheme, the iteration count, the salt in base64 and the hash, separated by
  // $, so a stored value carries what is needed to check it again.
  EXPECT_EQ(hash_password_with_salt("password", "salt", 1), "pbkdf2-sha256$1$c2FsdA==$Eg+2z/z4syxD5yJSVsT4N6hlSMkszDVICAWYfLcL4Xs=");
  EXPECT_EQ(hash_password_with_salt("password", "salt", 4096),
            "pbkdf2-sha256$4096$c2FsdA==$xeR41ZKIyEGqUw22hFxMjZYok6ABzk4RpJY4c6qYE0o=");
  auto a = hash_password("Demo@123", 1000);
  auto b = hash_password("Demo@123", 1000);
  ASSERT_TRUE(a && b);
  EXPECT_NE(*a, *b);  // fresh salt each time
  // rfind with position 0 can match only at the start, which makes this a prefix test.
  EXPECT_EQ(a->rfind("pbkdf2-sha256$1000$", 0), 0u);
  EXPECT_EQ(a->find("Demo@123"), std::string::npos);
}

TEST(OriginPolicy, AllowsTheApplicationAndProgramsOnly) {
  OriginPolicy policy({kApplicationOrigin});
  // The flag tells whether the header was present: an empty origin with false is a program without
  // one, while the same empty text with true is refused below.
  EXPECT_EQ(policy.judge("", false), OriginVerdict::no_origin);
  EXPECT_EQ(policy.judge("platewise://localhost", true), OriginVerdict::allowed);
  // The match is exact, so a longer host or different letter case is refused.
  for (const char* other : {"http://localhost", "platewise://localhost.evil", "PLATEWISE://LOCALHOST", "null", ""})
    EXPECT_EQ(policy.judge(other, true), OriginVerdict::refused) << other;
}

TEST(TestSwitches, ScopesAndValidation) {
  TestSwitches sw;
  EXPECT_FALSE(sw.apply(Json::parse(R"({"status500": "store", "delay": {"scope": "registry", "ms": 250}})")));
  EXPECT_TRUE(sw.for_area(Area::store).fail);
  EXPECT_FALSE(sw.for_area(Area::registry).fail);
  EXPECT_EQ(sw.for_area(Area::registry).delay_ms, 250);
  EXPECT_FALSE(sw.apply(Json::parse(R"({"status500": "none"})")));
  EXPECT_FALSE(sw.for_area(Area::store).fail);
  EXPECT_EQ(sw.for_area(Area::registry).delay_ms, 250);  // untouched member kept
  // A bad member changes nothing, not even the good one beside it.
  EXPECT_TRUE(sw.apply(Json::parse(R"({"status500": "all", "delay": {"scope": "moon", "ms": 1}})")));
  // "all" would have made downloads fail too, so this shows the whole request was dropped.
  EXPECT_FALSE(sw.for_area(Area::downloads).fail);
  EXPECT_EQ(area_of("/corvane/fsdb/get/id"), Area::registry);
  EXPECT_EQ(area_of("/firestore/v1/projects/p"), Area::store);
  // The control paths belong to no area.
  EXPECT_EQ(area_of("/__standin/reset"), std::nullopt);
}

TEST(DataFile, StartsFromTheSeedThenKeepsItsOwnRecords) {
  auto dir = std::filesystem::temp_directory_path() / ("standin-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto seed = dir / "seed.json";
  auto data = dir / "data.json";
  std::ofstream(seed) << R"({"registry": {"CRM_COMPANY": [{"id": "C1"}]}})";
  // No data file exists yet, so the seed is used, the absent "documents" is filled in as an object
  // and the result is written to disk.
  auto loaded = load_data(data, seed);
  ASSERT_TRUE(std::holds_alternative<Json>(loaded));
  EXPECT_TRUE(std::get<Json>(loaded)["documents"].is_object());
  ASSERT_TRUE(std::filesystem::exists(data));

  Json changed = std::get<Json>(loaded);
  changed["registry"]["CRM_COMPANY"][0]["lastActive"] = 7;
  // An empty string means success.
  EXPECT_EQ(save_data(data, changed), "");
  // With the seed emptied, the 7 below can only come from the data file.
  std::ofstream(seed, std::ios::trunc) << R"({"registry": {}})";
  auto again = load_data(data, seed);
  EXPECT_EQ(std::get<Json>(again)["registry"]["CRM_COMPANY"][0]["lastActive"], 7);

  // A table must be an array; an object is reported as an error text.
  std::ofstream(data, std::ios::trunc) << R"({"registry": {"CRM_COMPANY": {}}})";
  EXPECT_TRUE(std::holds_alternative<std::string>(load_data(data, seed)));
  // The seed is still valid JSON here, yet a broken data file gives an error instead of falling
  // back to it.
  std::ofstream(data, std::ios::trunc) << "{broken";
  EXPECT_TRUE(std::holds_alternative<std::string>(load_data(data, seed)));
  std::filesystem::remove_all(dir);
}
