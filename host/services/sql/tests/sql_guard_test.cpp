// Hostile SQL a page could send: the FTS3 tokenizer pointer, and a statement
// that never ends.
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "services/sql/sql_service.hpp"
#include "services/sql/tests/sql_test_support.hpp"

namespace {

using namespace pw::services::sql;
using namespace pw::services::sql::testing;

const std::string kDb = "sqlite:C001.db";

// The deadline differs per test, so the service is made by start() and not by SetUp(); a test
// calls start() before run().
class SqlGuardTest : public ::testing::Test {
 protected:
  void start(std::chrono::milliseconds deadline) {
    folder = fresh_folder();
    SqlSettings settings;
    settings.statement_deadline = deadline;
    service = std::make_unique<SqlService>(folder, settings);
    ASSERT_EQ(ok(call(*service, "load", {{"db", kDb}})), kDb);
  }
  void TearDown() override {
    // Destroying the service joins its workers, so the files are no longer in use when the folder
    // is removed.
    service.reset();
    std::filesystem::remove_all(folder.parent_path().parent_path());
  }
  // Sends every statement as page 1, the default of call(), so a BEGIN and the statements after it
  // come from the same page.
  pw::bridge::Reply run(const std::string& command, const std::string& query) {
    return call(*service, command, {{"db", kDb}, {"query", query}, {"values", Json::array()}});
  }

  std::filesystem::path folder;
  std::unique_ptr<SqlService> service;
};

TEST_F(SqlGuardTest, RefusesTheFts3TokenizerInEveryFormAndSurvivesItsTable) {
  start(std::chrono::seconds(10));
  // One text serves all the queries: the name appears in lower case even where the query spells it
  // "FTS3_Tokenizer". The queries cover one and two arguments, and use in the result list and in a
  // condition.
  const std::string refused = "the SQL function fts3_tokenizer is not allowed";
  for (const char* query : {"SELECT fts3_tokenizer('x', x'4141414141414141')", "SELECT fts3_tokenizer('simple')",
                            "SELECT FTS3_Tokenizer('porter') AS p", "SELECT 1 WHERE fts3_tokenizer('simple') IS NULL"})
    EXPECT_EQ(error(run("select", query)), refused) << query;
  EXPECT_EQ(error(call(*service, "batch",
                       {{"db", kDb},
                        {"statements", Json::array({{{"query", "SELECT fts3_tokenizer('simple')"}, {"values", Json::array()}}})}})),
            "statement 0: " + refused);

  // The table that would have called the registered pointer: no crash, a refusal.
  EXPECT_NE(error(run("execute", "CREATE VIRTUAL TABLE v USING fts3(body, tokenize=x)")), "");
  // The ordinary tokenizers still work.
  ok(run("execute", "CREATE VIRTUAL TABLE notes USING fts3(body, tokenize=porter)"));
  // The porter tokenizer reduces "running" to the stem "run", so the MATCH below finds this row
  // only if that tokenizer was really used; splitting on words alone would not match.
  ok(run("execute", "INSERT INTO notes (body) VALUES ('running late')"));
  EXPECT_EQ(ok(run("select", "SELECT body FROM notes WHERE body MATCH 'run'")), Json::parse(R"([{"body":"running late"}])"));
}

TEST_F(SqlGuardTest, StopsAStatementPastItsDeadlineAndTheQueueGoesOn) {
  start(std::chrono::milliseconds(300));
  // The recursion has no end condition and count(*) gives no row before its input ends, so this
  // statement never finishes by itself.
  const std::string endless = "WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM r) SELECT count(*) FROM r";
  ok(run("execute", "CREATE TABLE t (n INTEGER)"));

  // Queued behind the endless one: answered once it is stopped.
  auto stuck = send(*service, "select", {{"db", kDb}, {"query", endless}, {"values", Json::array()}});
  // Sent without waiting for the first answer, so it is already in line on the same connection
  // while the endless statement runs.
  auto after = send(*service, "select", {{"db", kDb}, {"query", "SELECT 41 + 1 AS n"}, {"values", Json::array()}});
  // The bounded wait reports a statement that was not stopped as a failure here, instead of
  // blocking in get().
  ASSERT_EQ(stuck.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(error(stuck.get()), "the statement was stopped after running for 0.3 seconds");
  // An answer of 42 shows that the interrupt hit only the running statement and left the
  // connection usable.
  EXPECT_EQ(ok(after.get()), Json::parse(R"([{"n":42}])"));

  // Inside a page's transaction (which the engine then rolls back) and in a
  // batch: stopped, nothing of it kept, and the file takes writes again.
  ok(run("execute", "BEGIN"));
  // This row succeeds but is not committed. SQLite rolls back the whole transaction when an INSERT
  // inside it is interrupted, so the count below is 0 and not 1, with no ROLLBACK sent by the
  // page.
  ok(run("execute", "INSERT INTO t VALUES (1)"));
  EXPECT_EQ(error(run("execute", "INSERT INTO t " + endless)), "the statement was stopped after running for 0.3 seconds");
  EXPECT_EQ(ok(run("select", "SELECT count(*) AS n FROM t")), Json::parse(R"([{"n":0}])"));
  const Json batch = {{"db", kDb},
                      {"statements", Json::array({{{"query", "INSERT INTO t VALUES (2)"}, {"values", Json::array()}},
                                                  {{"query", endless}, {"values", Json::array()}, {"rows", true}}})}};
  // Statements in a batch count from 0, so the endless second one is reported as statement 1.
  EXPECT_EQ(error(call(*service, "batch", batch)), "statement 1: the statement was stopped after running for 0.3 seconds");
  // The first statement of the batch had already inserted its row; a count of 0 shows that it was
  // undone with the rest.
  EXPECT_EQ(ok(run("select", "SELECT count(*) AS n FROM t")), Json::parse(R"([{"n":0}])"));

}

}  // namespace
