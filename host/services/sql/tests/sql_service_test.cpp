/*
 * Drives SqlService through its commands against real SQLite files in a temporary folder. The
 * fixture loads one file per test; its helpers send a command, wait for the reply and hand it to
 * `ok`, which fails the test on a rejection, or to `error`, which gives the rejection's text. The
 * tests cover value binding, row counts, exact error texts, refused statements, transactions
 * spread over several calls or held in one batch, and what closing a file or losing a page leaves
 * behind. Later steps of a test build on the table its earlier steps left.
 */
#include "services/sql/sql_service.hpp"

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "services/sql/tests/sql_test_support.hpp"

namespace {

using namespace pw::services::sql;
using namespace pw::services::sql::testing;
namespace bridge = pw::bridge;

const std::string kDb = "sqlite:C001.db";

class SqlServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fresh_folder();
    service = std::make_unique<SqlService>(folder);
    // A failed load ends SetUp with a fatal failure, so the test body is not run. The folder does
    // not exist yet, so this load also has to create it.
    ASSERT_EQ(ok(call(*service, "load", {{"db", kDb}})), kDb);
  }
  void TearDown() override {
    // The service goes first: its destructor waits for the workers and closes the files before
    // their folder is removed.
    service.reset();
    std::filesystem::remove_all(folder.parent_path().parent_path());
  }
  bridge::Reply exec(const std::string& query, Json values = Json::array(), std::uint64_t page = 1) {
    return call(*service, "execute", {{"db", kDb}, {"query", query}, {"values", std::move(values)}}, page);
  }
  Json rows(const std::string& query, Json values = Json::array()) {
    return ok(call(*service, "select", {{"db", kDb}, {"query", query}, {"values", std::move(values)}}));
  }

  std::filesystem::path folder;
  std::unique_ptr<SqlService> service;
};

TEST_F(SqlServiceTest, OpensANewFileInTheFolderWithItsSettings) {
  EXPECT_TRUE(std::filesystem::exists(folder / "C001.db"));
  EXPECT_EQ(rows("PRAGMA journal_mode")[0]["journal_mode"], "wal");
  EXPECT_EQ(rows("PRAGMA foreign_keys")[0]["foreign_keys"], 1);
}

TEST_F(SqlServiceTest, BindsAndAnswersValuesByType) {
  ok(exec("CREATE TABLE t (txt TEXT, num INTEGER, r REAL, b BLOB, any_col)"));
  struct Case {
    Json value;
    const char* column;
    Json stored;
    const char* type;
  };
  // The expected values show how binding and column type combine. The number 1 reads "1.0" from a
  // TEXT column, so it was bound as a floating-point value, and 101 comes back whole because the
  // INTEGER column turns 101.0 into an integer; 2.5 cannot be whole and stays real. `any_col` has
  // no declared type and keeps what was bound, which shows that a boolean arrives as text.
  const std::vector<Case> cases = {
      {1, "txt", "1.0", "text"},
      {101, "num", 101, "integer"},
      {2.5, "num", 2.5, "real"},
      {"7", "num", 7, "integer"},
      {3, "r", 3.0, "real"},
      {"plain", "txt", "plain", "text"},
      {nullptr, "txt", nullptr, "null"},
      {true, "txt", "true", "text"},
      {false, "any_col", "false", "text"},
      {Json::array({1}), "txt", "[1]", "text"},
      {Json{{"a", 1}}, "txt", "{\"a\":1}", "text"},
      // A map's JSON text keeps the order the interface wrote its fields in.
      {Json{{"b", 1}, {"a", 2}}, "txt", "{\"b\":1,\"a\":2}", "text"},
  };
  for (const auto& c : cases) {
    ok(exec("DELETE FROM t"));
    ok(exec(std::string("INSERT INTO t (") + c.column + ") VALUES (?)", Json::array({c.value})));
    const Json row = rows(std::string("SELECT ") + c.column + " AS v, typeof(" + c.column + ") AS ty FROM t")[0];
    EXPECT_EQ(row["v"], c.stored) << c.value.dump() << " into " << c.column;
    // JSON numbers compare equal whether integer or real (3 and 3.0), so the storage type is
    // checked on its own.
    EXPECT_EQ(row["ty"], c.type) << c.value.dump() << " into " << c.column;
  }
  // The kind of JSON number follows the SQLite type, and a blob comes back as a list of its bytes:
  // x'0001ff' gives 0, 1, 255.
  EXPECT_TRUE(rows("SELECT 101 AS v")[0]["v"].is_number_integer());
  EXPECT_TRUE(rows("SELECT 1.0 AS v")[0]["v"].is_number_float());
  EXPECT_EQ(rows("SELECT x'0001ff' AS v")[0]["v"], Json::array({0, 1, 255}));
}

TEST_F(SqlServiceTest, RowsKeepTheResultColumnOrder) {
  // The order z, a, m is neither sorted nor reversed, so a JSON object that sorts its keys would
  // fail here.
  ok(exec("CREATE TABLE t (z TEXT, a TEXT, m TEXT)"));
  ok(exec("INSERT INTO t VALUES ('1', '2', '3')"));
  auto keys = [](const Json& row) {
    std::vector<std::string> names;
    for (const auto& [name, value] : row.items()) names.push_back(name);
    return names;
  };
  EXPECT_EQ(keys(rows("SELECT * FROM t")[0]), (std::vector<std::string>{"z", "a", "m"}));
  EXPECT_EQ(rows("SELECT * FROM t")[0].dump(), R"({"z":"1","a":"2","m":"3"})");
  // A repeated name (a join's SELECT *) keeps its first place and takes the last value.
  const Json row = rows("SELECT m, a AS z, z FROM t")[0];
  EXPECT_EQ(keys(row), (std::vector<std::string>{"m", "z"}));
  // The columns arrive as m = "3", z = "2" (from a) and z = "1", so the later "1" replaces the
  // "2".
  EXPECT_EQ(row["z"], "1");
}

TEST_F(SqlServiceTest, CountsMatchedRowsOfAnUpdateAndOnlyWrittenRows) {
  ok(exec("CREATE TABLE t (id TEXT PRIMARY KEY, v INTEGER)"));
  // One row affected, and last insert id 1: a TEXT primary key leaves the table its integer rowid,
  // which is what the second number reports.
  EXPECT_EQ(ok(exec("INSERT INTO t VALUES (?, ?)", {"a", 1})), Json::array({1, 1}));
  ok(exec("INSERT INTO t VALUES (?, ?)", {"b", 1}));
  // Nothing changes, yet both rows matched.
  EXPECT_EQ(ok(exec("UPDATE t SET v = ? WHERE v = ?", {1, 1}))[0], 2);
  EXPECT_EQ(ok(exec("UPDATE t SET v = 1 WHERE id = 'none'"))[0], 0);
  // A statement that writes no row does not repeat the previous count.
  EXPECT_EQ(ok(exec("BEGIN"))[0], 0);
  EXPECT_EQ(ok(exec("COMMIT"))[0], 0);
}

TEST_F(SqlServiceTest, RejectsWithTheExactTexts) {
  ok(exec("CREATE TABLE t (id TEXT PRIMARY KEY, name TEXT NOT NULL)"));
  // 1299 is an extended result code: 5 * 256 + 19, where 19 is SQLite's general constraint error.
  // Without extended codes the text would show 19.
  EXPECT_EQ(error(exec("INSERT INTO t (id, name) VALUES (?, ?)", {"a", nullptr})),
            "error returned from database: (code: 1299) NOT NULL constraint failed: t.name");
  EXPECT_EQ(error(exec("SELEC 1")), "error returned from database: (code: 1) near \"SELEC\": syntax error");
  EXPECT_EQ(error(call(*service, "execute", {{"db", "sqlite:other.db"}, {"query", "SELECT 1"}, {"values", Json::array()}})),
            "database sqlite:other.db not loaded");
  EXPECT_EQ(error(call(*service, "select", {{"db", "sqlite:other.db"}, {"query", "SELECT 1"}, {"values", Json::array()}})),
            "database sqlite:other.db not loaded");
  for (const char* url : {"sqlite:../escape.db", "sqlite:sub/a.db", "sqlite:a\\b.db", "sqlite:a.sqlite", "mysql:a.db"})
    EXPECT_EQ(error(call(*service, "load", {{"db", url}})), std::string("invalid connection url: ") + url);
  // This is where "../escape.db" would lead from the service's folder; the refusal has to come
  // before a file is made.
  EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "escape.db"));
}

TEST_F(SqlServiceTest, RefusesASecondStatementAttachAndExtensions) {
  ok(exec("CREATE TABLE t (v INTEGER)"));
  EXPECT_EQ(error(exec("INSERT INTO t VALUES (1); DROP TABLE t")), "a call may hold only one SQL statement");
  EXPECT_EQ(error(exec("INSERT INTO t VALUES (1);; INSERT INTO t VALUES (2)")), "a call may hold only one SQL statement");
  // Neither refused call may run even its first INSERT; a check made after running it would leave
  // rows here.
  EXPECT_EQ(rows("SELECT count(*) AS n FROM t")[0]["n"], 0);
  // Blanks and comments after the statement are fine.
  EXPECT_EQ(ok(exec("INSERT INTO t VALUES (1);  -- one row\n /* done */ "))[0], 1);

  const auto attach = error(exec("ATTACH DATABASE ? AS other", {(folder / "other.db").string()}));
  // 23 is SQLite's authorization error: ATTACH is refused while being prepared, before it could
  // create the file that the next line looks for.
  EXPECT_EQ(attach, "error returned from database: (code: 23) not authorized");
  EXPECT_FALSE(std::filesystem::exists(folder / "other.db"));
  // `error` gives "" for an answered call, so a text that is not empty means refused, with the
  // wording left open.
  EXPECT_NE(error(exec("SELECT load_extension('libm')")), "");
  // Defensive mode: the schema cannot be written directly.
  ok(exec("PRAGMA writable_schema = ON"));
  EXPECT_NE(error(exec("UPDATE sqlite_master SET sql = 'CREATE TABLE t (w INTEGER)' WHERE name = 't'")), "");
}

TEST_F(SqlServiceTest, ThreeCallsFormOneTransactionAndARepeatedLoadLeavesItOpen) {
  ok(exec("CREATE TABLE t (v INTEGER)"));
  ok(exec("BEGIN"));
  ok(exec("INSERT INTO t VALUES (1)"));
  // Had this load reopened the file, the open transaction would be gone and the ROLLBACK below
  // would be rejected for having none to end.
  EXPECT_EQ(ok(call(*service, "load", {{"db", kDb}})), kDb);
  ok(exec("ROLLBACK"));
  EXPECT_EQ(rows("SELECT count(*) AS n FROM t")[0]["n"], 0);

  ok(exec("BEGIN"));
  ok(exec("INSERT INTO t VALUES (2)"));
  ok(call(*service, "load", {{"db", kDb}}));
  ok(exec("COMMIT"));
  EXPECT_EQ(rows("SELECT v FROM t"), Json::array({{{"v", 2}}}));
}

TEST_F(SqlServiceTest, StatementsFromSeveralThreadsRunInArrivalOrder) {
  ok(exec("CREATE TABLE t (thread INTEGER, seq INTEGER)"));
  constexpr int kThreads = 6, kEach = 60;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([this, t] {
      // Answers are collected after sending, so a thread's calls can pile up in the queue instead
      // of running one at a time.
      std::vector<std::future<bridge::Reply>> replies;
      for (int i = 0; i < kEach; ++i)
        replies.push_back(send(*service, "execute",
                               {{"db", kDb}, {"query", "INSERT INTO t VALUES (?, ?)"}, {"values", {t, i}}}));
      for (auto& r : replies) EXPECT_EQ(error(r.get()), "");
    });
  for (auto& th : threads) th.join();
  // Nothing is deleted from the table, so rowid order is the order the inserts ran in.
  const Json all = rows("SELECT thread, seq FROM t ORDER BY rowid");
  ASSERT_EQ(all.size(), static_cast<std::size_t>(kThreads * kEach));
  std::vector<int> next(kThreads, 0);
  for (const auto& row : all) {
    const int t = row["thread"];
    // Threads may interleave freely, but each one's own numbers must count up from 0: (0,0),
    // (3,0), (0,1) passes, while (0,1) ahead of (0,0) fails.
    EXPECT_EQ(row["seq"], next[t]++) << "thread " << t;
  }
}

TEST_F(SqlServiceTest, AGonePageLeavesNoTransactionOpen) {
  ok(exec("CREATE TABLE t (v INTEGER)"));
  ok(exec("BEGIN", Json::array(), 7));
  ok(exec("INSERT INTO t VALUES (1)", Json::array(), 7));
  service->page_gone(8);  // another page: its transaction stays
  // If page 8 had ended page 7's transaction, this insert would commit on its own and the count
  // below would be 1.
  ok(exec("INSERT INTO t VALUES (2)", Json::array(), 7));
  // Returns without waiting for the rollback; the SELECT below queues behind it on the same worker
  // and so sees its result.
  service->page_gone(7);
  EXPECT_EQ(rows("SELECT count(*) AS n FROM t")[0]["n"], 0);
  // The next page can start a transaction of its own.
  EXPECT_EQ(error(exec("BEGIN", Json::array(), 9)), "");
  ok(exec("INSERT INTO t VALUES (3)", Json::array(), 9));
  ok(exec("COMMIT", Json::array(), 9));
  EXPECT_EQ(rows("SELECT v FROM t"), Json::array({{{"v", 3}}}));
}

// A statement of a batch: {query, values} plus its flags.
Json stmt(const std::string& query, Json values = Json::array(), Json flags = Json::object()) {
  Json s = {{"query", query}, {"values", std::move(values)}};
  s.update(flags);
  return s;
}

TEST_F(SqlServiceTest, BatchRunsItsStatementsAsOneTransaction) {
  ok(exec("CREATE TABLE t (id TEXT PRIMARY KEY, v INTEGER NOT NULL)"));
  ok(exec("INSERT INTO t VALUES ('k', 0)"));
  const Json must = {{"mustChange", true}};
  const Json rows_of = {{"rows", true}};
  struct Case {
    const char* name;
    Json statements;
    Json answer;        // when it succeeds
    std::string error;  // when it fails
    Json after;         // the table's ids and values afterwards
  };
  const Json untouched = Json::array({{{"id", "k"}, {"v", 0}}});
  // In the first case "k" has rowid 1, so inserting "a" answers [1, 2]. The UPDATE raises both
  // rows (a to 2, k to 1) and answers [2, 2], its second number still the last insert's id. The
  // SELECT sees a = 2 inside the transaction, and the UPDATE that matches nothing answers [0, 2].
  // In the failing cases `after` is the starting row alone, so a partly applied batch would show.
  const std::vector<Case> cases = {
      {"all succeed, each answering its own counts and the rows seeing the earlier writes",
       {stmt("INSERT INTO t VALUES (?, ?)", {"a", 1}), stmt("UPDATE t SET v = v + 1", {}, must),
        stmt("SELECT id, v FROM t WHERE id = ?", {"a"}, rows_of), stmt("UPDATE t SET v = 9 WHERE id = 'none'")},
       Json::array({Json::array({1, 2}), Json::array({2, 2}), Json::array({{{"id", "a"}, {"v", 2}}}), Json::array({0, 2})}),
       "",
       Json::array({{{"id", "a"}, {"v", 2}}, {{"id", "k"}, {"v", 1}}})},
      {"a failing statement rolls back the ones before it and is named",
       {stmt("INSERT INTO t VALUES ('a', 1)"), stmt("UPDATE t SET v = 5"), stmt("INSERT INTO t VALUES ('a', 2)"),
        stmt("INSERT INTO t VALUES ('b', 3)")},
       nullptr, "statement 2: error returned from database: (code: 1555) UNIQUE constraint failed: t.id", untouched},
      {"a mustChange statement that changed nothing fails the batch",
       {stmt("INSERT INTO t VALUES ('a', 1)"), stmt("UPDATE t SET v = 1 WHERE id = ?", {"none"}, must)},
       nullptr, "statement 1: no row changed", untouched},
      {"a text holding two statements is refused",
       {stmt("INSERT INTO t VALUES ('a', 1)"), stmt("INSERT INTO t VALUES ('b', 1); DELETE FROM t")},
       nullptr, "statement 1: a call may hold only one SQL statement", untouched},
      {"ATTACH is refused", {stmt("ATTACH DATABASE ? AS other", {(folder / "other.db").string()})},
       nullptr, "statement 0: error returned from database: (code: 23) not authorized", untouched},
      {"a COMMIT inside cannot split the batch",
       {stmt("INSERT INTO t VALUES ('a', 1)"), stmt("COMMIT"), stmt("INSERT INTO t VALUES ('a', 2)")},
       nullptr, "statement 1: error returned from database: (code: 23) not authorized", untouched},
      {"a SAVEPOINT inside is refused too", {stmt("SAVEPOINT s")},
       nullptr, "statement 0: error returned from database: (code: 23) not authorized", untouched},
      {"an empty list answers an empty list", Json::array(), Json::array(), "", untouched},
  };
  // The cases share one service and one table, so the end of the loop restores the starting row
  // for the next case.
  for (const auto& c : cases) {
    const auto reply = call(*service, "batch", {{"db", kDb}, {"statements", c.statements}});
    if (c.error.empty()) EXPECT_EQ(ok(reply), c.answer) << c.name;
    else EXPECT_EQ(error(reply), c.error) << c.name;
    EXPECT_EQ(rows("SELECT id, v FROM t ORDER BY id"), c.after) << c.name;
    // Nothing is left open: a plain transaction can start.
    EXPECT_EQ(error(exec("BEGIN")), "") << c.name;
    ok(exec("ROLLBACK"));
    ok(exec("DELETE FROM t"));
    ok(exec("INSERT INTO t VALUES ('k', 0)"));
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "other.db"));
}

TEST_F(SqlServiceTest, BatchRefusesBadArgumentsAnOpenTransactionAndAnUnloadedFile) {
  ok(exec("CREATE TABLE t (v INTEGER)"));
  const std::string bad = "invalid args for command batch: ";
  const std::vector<std::pair<Json, std::string>> cases = {
      {Json::object(), bad + "statements must be a list"},
      {Json::array({stmt("SELECT 1"), Json("SELECT 2")}), bad + "statement 1: must be a map"},
      {Json::array({{{"values", Json::array()}}}), bad + "statement 0: query must be text"},
      {Json::array({{{"query", "SELECT 1"}, {"values", 3}}}), bad + "statement 0: values must be a list"},
      {Json::array({stmt("SELECT 1", {}, {{"rows", "yes"}})}), bad + "statement 0: rows must be true or false"},
  };
  for (const auto& [statements, text] : cases) {
    Json args = {{"db", kDb}};
    // An object among the cases stands for leaving "statements" out of the call.
    if (!statements.is_object()) args["statements"] = statements;
    EXPECT_EQ(error(call(*service, "batch", args)), text) << statements.dump();
  }
  // Values and flags may be left out or null.
  EXPECT_EQ(ok(call(*service, "batch", {{"db", kDb}, {"statements", {{{"query", "INSERT INTO t VALUES (1)"}, {"values", nullptr}, {"rows", nullptr}}}}})),
            Json::array({Json::array({1, 1})}));

  ok(exec("BEGIN"));
  EXPECT_EQ(error(call(*service, "batch", {{"db", kDb}, {"statements", {stmt("INSERT INTO t VALUES (2)")}}})),
            "a batch cannot run inside the transaction open on database " + kDb);
  // Passing through `ok`, this also shows that the refused batch left the caller's transaction
  // open.
  ok(exec("ROLLBACK"));
  EXPECT_EQ(rows("SELECT v FROM t"), Json::array({{{"v", 1}}}));
  EXPECT_EQ(error(call(*service, "batch", {{"db", "sqlite:other.db"}, {"statements", Json::array()}})),
            "database sqlite:other.db not loaded");
}

TEST_F(SqlServiceTest, ABatchWhosePageGoesMidwayStillLandsWholeAndLeavesNothingOpen) {
  ok(exec("CREATE TABLE t (v INTEGER)"));
  Json statements = Json::array();
  // Enough statements that the page will likely be gone while the batch is still running. The
  // result does not depend on it: the page's departure is queued behind the batch on the same
  // worker and finds no transaction recorded for the page.
  for (int i = 0; i < 3000; ++i) statements.push_back(stmt("INSERT INTO t VALUES (?)", {i}));
  auto pending = send(*service, "batch", {{"db", kDb}, {"statements", statements}}, 7);
  service->page_gone(7);
  EXPECT_EQ(ok(pending.get()).size(), 3000u);
  EXPECT_EQ(rows("SELECT count(*) AS n FROM t")[0]["n"], 3000);
  // A batch is refused inside an open transaction, so its success shows that none was left. It
  // deletes 3000 rows, and the last insert id is still 3000.
  EXPECT_EQ(ok(call(*service, "batch", {{"db", kDb}, {"statements", {stmt("DELETE FROM t", {}, {{"mustChange", true}})}}}, 9)),
            Json::array({Json::array({3000, 3000})}));
}

TEST_F(SqlServiceTest, CloseForgetsTheConnection) {
  ok(exec("CREATE TABLE t (v INTEGER)"));
  EXPECT_EQ(ok(call(*service, "close", {{"db", kDb}})), true);
  EXPECT_EQ(error(exec("SELECT 1")), "database " + kDb + " not loaded");
  EXPECT_EQ(error(call(*service, "close", {{"db", kDb}})), "database " + kDb + " not loaded");
  ASSERT_EQ(ok(call(*service, "load", {{"db", kDb}})), kDb);
  // The table created before the close is found again, so the load reopened the same file.
  EXPECT_EQ(rows("SELECT count(*) AS n FROM t")[0]["n"], 0);
  EXPECT_EQ(ok(call(*service, "close", Json::object())), true);
  EXPECT_EQ(error(exec("SELECT 1")), "database " + kDb + " not loaded");
}

}  // namespace
