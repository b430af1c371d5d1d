/*
 * Tests which records RegistryTables selects, which requests it refuses and what an update writes,
 * using a small set of users and companies. Each test makes its own tables with sample_tables and
 * gives the registry a reference to them, so an update can be checked in those tables directly.
 * Replies that should succeed are unwrapped by ok, while the refusal tests look at the variant
 * itself.
 */
#include "registry_tables.hpp"

#include <gtest/gtest.h>

using standin::Json;
using standin::Refusal;
using standin::RegistryTables;

namespace {

// The cases below lean on details of these records: U3 holds phoneNo as a number where the others
// hold text, flag is true on U3 but 1 on U4, and only U4 has a note, which is null.
Json sample_tables() {
  return Json::parse(R"({
    "CRM_SOFT_USER": [
      {"id": "U1", "phoneNo": "9876543210", "appName": "PLATE-WISE", "companyId": "C1", "lastActive": 5},
      {"id": "U2", "phoneNo": "9876543210", "appName": "OTHER", "companyId": "C2"},
      {"id": "U3", "phoneNo": 9876543210, "appName": "PLATE-WISE", "companyId": "C1", "flag": true},
      {"id": "U4", "phoneNo": "1111", "appName": "PLATE-WISE", "companyId": "C1", "flag": 1, "note": null}
    ],
    "CRM_COMPANY": [{"id": "C1", "companyName": "DEMO", "lastActive": 0}]
  })");
}

// Keeps the order of the reply, which is table order, so expected lists must be written in that
// order too.
std::vector<std::string> ids(const Json& reply) {
  std::vector<std::string> out;
  for (const auto& r : reply["CONTENTS"]) out.push_back(r["id"]);
  return out;
}

// On a Refusal this marks the test as failed, prints the message and returns a null Json. It uses
// EXPECT because ASSERT cannot be used in a function that returns a value.
Json ok(const standin::Result<Json>& r) {
  EXPECT_TRUE(std::holds_alternative<Json>(r)) << (std::holds_alternative<Refusal>(r) ? std::get<Refusal>(r).message : "");
  return std::holds_alternative<Json>(r) ? std::get<Json>(r) : Json();
}

}  // namespace

TEST(RegistryMatching, ConditionsAreTypeStrictAndAllMustHold) {
  struct Case {
    const char* params;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {R"({"phoneNo": "9876543210"})", {"U1", "U2"}},            // text does not match the number 9876543210
      {R"({"phoneNo": 9876543210})", {"U3"}},
      {R"({"phoneNo": "9876543210", "appName": "PLATE-WISE"})", {"U1"}},  // AND of both
      {R"({"flag": true})", {"U3"}},                                // true is not 1
      {R"({"flag": 1})", {"U4"}},
      {R"({"note": null})", {"U4"}},                                // a missing field is not null
      {R"({"lastActive": 5.0})", {"U1"}},                           // JSON does not tell 5 from 5.0
      {R"({"companyId": ""})", {}},
  };
  Json tables = sample_tables();
  RegistryTables registry(tables);
  for (const auto& c : cases) {
    auto reply = ok(registry.get_rows(Json{{"tableName", "CRM_SOFT_USER"}, {"params", Json::parse(c.params)}}));
    EXPECT_EQ(ids(reply), c.expected) << c.params;
    // SUCCESS is a count here, so it must agree with the number of ids, including 0 when nothing
    // matches.
    EXPECT_EQ(reply["SUCCESS"], c.expected.size()) << c.params;
  }
}

TEST(RegistryMatching, GetByIdAnswersOneRecordOrNone) {
  Json tables = sample_tables();
  RegistryTables registry(tables);
  auto found = ok(registry.get_by_id(Json::parse(R"({"tableName": "CRM_COMPANY", "params": {"id": "C1"}})")));
  EXPECT_EQ(found["SUCCESS"], 1);
  EXPECT_EQ(found["CONTENTS"]["companyName"], "DEMO");
  // A record that is not found is a normal reply with SUCCESS 0, not a Refusal.
  auto missing = ok(registry.get_by_id(Json::parse(R"({"tableName": "CRM_COMPANY", "params": {"id": "C9"}})")));
  EXPECT_EQ(missing["SUCCESS"], 0);
  // An unknown table behaves like an empty one, and CONTENTS must still be an array so that a
  // reader can loop over it.
  auto unknown_table = ok(registry.get_rows(Json::parse(R"({"tableName": "NOPE", "params": {"id": "C1"}})")));
  EXPECT_EQ(unknown_table["SUCCESS"], 0);
  EXPECT_TRUE(unknown_table["CONTENTS"].is_array());
}

TEST(RegistryMatching, MalformedRequestsAreRefused) {
  Json tables = sample_tables();
  RegistryTables registry(tables);
  // The bodies follow the order of the checks in read_query: the body itself, then the table name,
  // then the conditions.
  const char* bodies[] = {
      R"([])",
      R"({"params": {"id": "C1"}})",
      R"({"tableName": 5, "params": {"id": "C1"}})",
      R"({"tableName": "CRM_COMPANY"})",
      R"({"tableName": "CRM_COMPANY", "params": []})",
      R"({"tableName": "CRM_COMPANY", "params": {}})",  // would select everything
  };
  for (const char* body : bodies) {
    // get_rows can speak for the other operations here, since they start with the same read_query
    // call.
    auto reply = registry.get_rows(Json::parse(body));
    ASSERT_TRUE(std::holds_alternative<Refusal>(reply)) << body;
    EXPECT_EQ(std::get<Refusal>(reply).status, 400);
  }
  // These conditions pass read_query and would match a record; get_by_id refuses them only because
  // id is absent.
  EXPECT_TRUE(std::holds_alternative<Refusal>(
      registry.get_by_id(Json::parse(R"({"tableName": "CRM_COMPANY", "params": {"companyName": "DEMO"}})"))));
}

TEST(RegistryUpdate, WritesOnlyTheActivityColumnsOfMatchingRecords) {
  Json tables = sample_tables();
  RegistryTables registry(tables);
  auto reply = ok(registry.update(Json::parse(
      R"({"tableName": "CRM_SOFT_USER", "columns": {"lastActive": 1700000000000, "updateOn": 1700000000000},
          "params": {"companyId": "C1", "appName": "PLATE-WISE"}})")));
  // U1, U3 and U4 meet both conditions; U2 differs in companyId and appName.
  EXPECT_EQ(reply["SUCCESS"], 3);
  EXPECT_EQ(tables["CRM_SOFT_USER"][0]["lastActive"], 1700000000000LL);
  // U4 had no updateOn before, so this also shows that an update adds an accepted column the
  // record lacks.
  EXPECT_EQ(tables["CRM_SOFT_USER"][3]["updateOn"], 1700000000000LL);
  EXPECT_FALSE(tables["CRM_SOFT_USER"][1].contains("updateOn"));  // other company untouched
}

TEST(RegistryUpdate, RefusesOtherColumnsAndNonNumbersWithoutChangingAnything) {
  // The second body mixes an accepted column with a refused one, and neither may be written. The
  // last has a valid column but no conditions, which would otherwise update every record.
  const char* bodies[] = {
      R"({"tableName": "CRM_SOFT_USER", "columns": {"password": "x"}, "params": {"id": "U1"}})",
      R"({"tableName": "CRM_SOFT_USER", "columns": {"lastActive": 1, "companyId": "C9"}, "params": {"id": "U1"}})",
      R"({"tableName": "CRM_SOFT_USER", "columns": {"lastActive": "1"}, "params": {"id": "U1"}})",
      R"({"tableName": "CRM_SOFT_USER", "columns": {}, "params": {"id": "U1"}})",
      R"({"tableName": "CRM_SOFT_USER", "columns": {"lastActive": 1}, "params": {}})",
  };
  for (const char* body : bodies) {
    // Fresh tables for each body keep one case from affecting the next, and comparing them whole
    // with the copy would reveal a change in any record.
    Json tables = sample_tables();
    const Json before = tables;
    RegistryTables registry(tables);
    auto reply = registry.update(Json::parse(body));
    ASSERT_TRUE(std::holds_alternative<Refusal>(reply)) << body;
    EXPECT_EQ(tables, before) << body;
  }
}
