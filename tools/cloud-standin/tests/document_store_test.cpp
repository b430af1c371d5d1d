/*
 * Tests how DocumentStore turns typed REST values into plain JSON and back, which paths, values
 * and queries it refuses, and which documents a query finds. Each test owns the Json behind its
 * store, so it can check the stored records directly as well as the replies. The records lie in
 * one flat object keyed by the full document path.
 */
#include "document_store.hpp"

#include <gtest/gtest.h>

using standin::DocumentStore;
using standin::Json;
using standin::Refusal;

namespace {
const std::string kPrefix = "projects/p/databases/(default)/documents/";

// Builds a query with one equality filter. typed is the value in its REST form, such as
// {"stringValue": "I1"}, so the caller also chooses the type to compare.
Json query_for(const std::string& collection, const std::string& field, const Json& typed) {
  return Json{{"structuredQuery",
               {{"from", Json::array({{{"collectionId", collection}}})},
                {"where", {{"fieldFilter", {{"field", {{"fieldPath", field}}}, {"op", "EQUAL"}, {"value", typed}}}}}}}};
}
}  // namespace

TEST(DocumentStore, SetGetQueryDelete) {
  Json docs = Json::object();
  DocumentStore store(docs);
  Json fields = Json::parse(R"({"fields": {"iid": {"stringValue": "I1"}, "cid": {"stringValue": "C1"},
                                "updateOn": {"integerValue": "1700000000000"}}})");
  auto set = store.set(kPrefix, "PLATE-WISE/C1/APP_LOG_HISTORY/L1", fields);
  ASSERT_TRUE(std::holds_alternative<Json>(set));
  // The REST form carries integers as text, but the store keeps a number; the get below must turn
  // it back into text.
  EXPECT_EQ(docs["PLATE-WISE/C1/APP_LOG_HISTORY/L1"]["updateOn"], 1700000000000LL);
  store.set(kPrefix, "PLATE-WISE/C1/APP_LOG_HISTORY/L2", fields);
  store.set(kPrefix, "PLATE-WISE/C2/APP_LOG_HISTORY/L3", fields);  // another company

  auto got = store.get(kPrefix, "PLATE-WISE/C1/APP_LOG_HISTORY/L1");
  ASSERT_TRUE(got);
  EXPECT_EQ((*got)["name"], kPrefix + "PLATE-WISE/C1/APP_LOG_HISTORY/L1");
  EXPECT_EQ((*got)["fields"]["updateOn"], Json({{"integerValue", "1700000000000"}}));
  EXPECT_FALSE(store.get(kPrefix, "PLATE-WISE/C1/APP_LOG_HISTORY/none"));

  auto found = store.run_query(kPrefix, "PLATE-WISE/C1", query_for("APP_LOG_HISTORY", "iid", {{"stringValue", "I1"}}));
  ASSERT_TRUE(std::holds_alternative<Json>(found));
  // L1 and L2 count. L3 has the same iid but lies under C2, outside the parent path.
  EXPECT_EQ(std::get<Json>(found).size(), 2u);
  auto none = store.run_query(kPrefix, "PLATE-WISE/C1", query_for("APP_LOG_HISTORY", "iid", {{"stringValue", "I2"}}));
  EXPECT_TRUE(std::get<Json>(none).empty());

  EXPECT_TRUE(std::holds_alternative<Json>(store.remove("PLATE-WISE/C1/APP_LOG_HISTORY/L1")));
  EXPECT_TRUE(std::holds_alternative<Json>(store.remove("PLATE-WISE/C1/APP_LOG_HISTORY/L1")));  // already gone
  // L2 and L3 remain: removing L1 a second time succeeds and takes nothing else with it.
  EXPECT_EQ(docs.size(), 2u);
}

TEST(DocumentStore, SetReplacesTheWholeDocument) {
  Json docs = Json::object();
  DocumentStore store(docs);
  store.set(kPrefix, "a/b", Json::parse(R"({"fields": {"x": {"stringValue": "1"}, "y": {"booleanValue": true}}})"));
  store.set(kPrefix, "a/b", Json::parse(R"({"fields": {"x": {"doubleValue": 1.5}}})"));
  // y is gone because the second set did not name it; a merge would have kept it.
  EXPECT_EQ(docs["a/b"], Json::parse(R"({"x": 1.5})"));
}

TEST(DocumentStore, RefusesBadPathsAndValues) {
  Json docs = Json::object();
  DocumentStore store(docs);
  Json good = Json::parse(R"({"fields": {"x": {"stringValue": "1"}}})");
  // A document path alternates collection and id, so it needs an even number of segments: "a" has
  // one and "a/b/c" has three. The others hold empty or dot segments.
  for (const char* path : {"", "a", "a/b/c", "a//b", "a/../b", "a/./b", "/a/b", "a/b/"})
    EXPECT_TRUE(std::holds_alternative<Refusal>(store.set(kPrefix, path, good))) << path;
  // In turn: a type the store does not take, a value without its type wrapper, and integer text
  // with a trailing letter.
  for (const char* fields : {R"({"x": {"mapValue": {}}})", R"({"x": "plain"})", R"({"x": {"integerValue": "12a"}})"})
    EXPECT_TRUE(std::holds_alternative<Refusal>(store.set(kPrefix, "a/b", Json{{"fields", Json::parse(fields)}})))
        << fields;
  EXPECT_TRUE(docs.empty());
  // The parent "a" names a collection rather than a document, so nothing can be queried beneath
  // it.
  EXPECT_TRUE(std::holds_alternative<Refusal>(
      store.run_query(kPrefix, "a", query_for("APP_LOG_HISTORY", "iid", {{"stringValue", "I1"}}))));
  auto bad_op = query_for("C", "iid", {{"stringValue", "I1"}});
  bad_op["structuredQuery"]["where"]["fieldFilter"]["op"] = "LESS_THAN";
  EXPECT_TRUE(std::holds_alternative<Refusal>(store.run_query(kPrefix, "", bad_op)));
}

TEST(DocumentStore, QueryMatchesTypeStrictlyAndOnlyDirectChildren) {
  // Only d1 fits: d2 holds the number 5, d4 lies in a collection below d3, and "CC" merely begins
  // like "C".
  Json docs = Json::parse(R"({"C/d1": {"iid": "5"}, "C/d2": {"iid": 5}, "C/d3/sub/d4": {"iid": "5"}, "CC/d5": {"iid": "5"}})");
  DocumentStore store(docs);
  auto found = std::get<Json>(store.run_query(kPrefix, "", query_for("C", "iid", {{"stringValue", "5"}})));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]["document"]["name"], kPrefix + "C/d1");
}
