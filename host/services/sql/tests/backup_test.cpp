// The backup command: a whole, checked copy under a writer that does not
// stop; refused destinations; nothing left behind by a failure.
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

#include <sqlite3.h>
#include <gtest/gtest.h>

#include "services/sql/backup_copy.hpp"
#include "services/sql/sql_service.hpp"
#include "services/sql/tests/sql_test_support.hpp"

namespace {

using namespace pw::services::sql;
using namespace pw::services::sql::testing;
namespace fs = std::filesystem;

// The part after "sqlite:" names a file in the service's folder, so this is the same file that the
// writer thread opens directly as `folder / "C001.db"`.
const std::string kDb = "sqlite:C001.db";

// A plain connection of another program, as a second window or a tool.
class Other {
 public:
  // Opens without SQLITE_OPEN_CREATE, so the file must already exist; a missing copy is not
  // quietly replaced by a new, empty database. The busy timeout makes a statement wait up to five
  // seconds for a lock instead of failing at once.
  explicit Other(const fs::path& file) {
    sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(db_, 5000);
  }
  ~Other() { sqlite3_close_v2(db_); }
  int exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
  // Gives the first column of the first row as text, or "" when the statement does not compile or
  // yields no row, so a damaged copy shows up as a failed comparison.
  std::string text(const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
      out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    return out;
  }

 private:
  sqlite3* db_ = nullptr;
};

class BackupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fresh_folder();
    // fresh_folder() ends in config/in.platewise.desk, so two levels up is the base made for this
    // test alone. It holds both the configuration folder and the backup destination, and removing
    // it clears everything.
    root = folder.parent_path().parent_path();
    service = std::make_unique<SqlService>(folder);
    ASSERT_EQ(ok(call(*service, "load", {{"db", kDb}})), kDb);
    ok(call(*service, "execute", {{"db", kDb}, {"query", "CREATE TABLE t (n INTEGER, pad TEXT)"}}));
    // Lies under root but outside the configuration folder, which is what the backup rules ask
    // for.
    destination = root / "chosen" / "backup";
    fs::create_directories(destination);
  }
  void TearDown() override {
    // The service goes first: its destructor joins the workers, so no connection or backup still
    // uses the files when they are removed.
    service.reset();
    fs::remove_all(root);
  }
  pw::bridge::Reply backup(const std::string& path, const std::string& db = kDb) {
    return call(*service, "backup", {{"db", db}, {"path", path}});
  }
  // Directory order is unspecified, so the names are sorted to make comparisons stable.
  std::vector<std::string> leftovers() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(destination)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

  fs::path folder, root, destination;
  std::unique_ptr<SqlService> service;
};

TEST_F(BackupTest, EveryCopyIsWholeAndHoldsWhatWasCommittedWhileAnotherProgramWrites) {
  std::atomic<bool> stop{false};
  // Set only after COMMIT has succeeded, so any number read from it belongs to a transaction that
  // is already in the file.
  std::atomic<long> committed{0};
  std::thread writer([&] {
    Other other(folder / "C001.db");
    for (long n = 1; !stop; ++n) {
      // Enough rows per transaction that checkpoints run during the copies.
      if (other.exec("BEGIN IMMEDIATE; INSERT INTO t SELECT " + std::to_string(n) +
                     ", randomblob(2000) FROM (WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM c WHERE i < 20) "
                     "SELECT i FROM c); COMMIT") == SQLITE_OK)
        committed = n;
      else
        other.exec("ROLLBACK");
    }
  });
  // Each round waits for 40 more transactions, 40 before the first copy and 480 before the last,
  // so every copy is taken from a larger file with the writer still running.
  for (int i = 0; i < 12; ++i) {
    while (committed < 40 * (i + 1)) std::this_thread::yield();
    // Read before the backup is asked for: the copy may hold later transactions too, but must not
    // hold fewer than this.
    const long before = committed;
    const fs::path target = destination / ("C001_" + std::to_string(i) + ".db");
    ASSERT_EQ(ok(backup(target.string())), target.string());
    Other copy(target);
    EXPECT_EQ(copy.text("PRAGMA integrity_check"), "ok") << i;
    EXPECT_GE(std::stol(copy.text("SELECT count(DISTINCT n) FROM t")), before) << i;
    // A transaction adds 20 rows or none, so any remainder means that the copy caught one half
    // written.
    EXPECT_EQ(copy.text("SELECT count(*) % 20 FROM t"), "0") << "a transaction split in copy " << i;
  }
  stop = true;
  writer.join();
  for (const auto& name : leftovers()) EXPECT_EQ(name.front(), 'C') << name;  // no temporary left
}

TEST_F(BackupTest, ReplacesAnEarlierBackupOfTheSameName) {
  const fs::path target = destination / "C001_2026_03_04_09_05.db";
  ok(backup(target.string()));
  ok(call(*service, "execute", {{"db", kDb}, {"query", "INSERT INTO t (n) VALUES (7)"}}));
  ok(backup(target.string()));
  // The table was empty at the first backup, so "7" can only come from the second. The unnamed
  // connection closes at the end of this statement, before the folder is listed.
  EXPECT_EQ(Other(target).text("SELECT group_concat(n) FROM t"), "7");
  EXPECT_EQ(leftovers(), std::vector<std::string>{target.filename().string()});
}

TEST_F(BackupTest, RefusesDestinationsAndSourcesOutsideItsRules) {
  const std::string inside = (folder / "C002.db").string();
  struct Case {
    std::string db, path, refusal;
  };
  // Each request is paired with its exact refusal. The second path gets into the configuration
  // folder through "..", and its message repeats the path as it was sent, not in resolved form.
  const std::vector<Case> cases = {
      {kDb, inside, "Not allowed to back up to path " + inside},
      {kDb, (folder / "backup" / ".." / "C002.db").string(), "Not allowed to back up to path " + (folder / "backup" / ".." / "C002.db").string()},
      {kDb, "relative/C001.db", "backup needs an absolute path, not relative/C001.db"},
      {kDb, (destination / "C001.txt").string(), "a backup's file name must end in .db, not " + (destination / "C001.txt").string()},
      {"sqlite:../C001.db", (destination / "x.db").string(), "invalid connection url: sqlite:../C001.db"},
      {"sqlite:C404.db", (destination / "x.db").string(), "Backup failed: the company file " + (folder / "C404.db").string() + " does not exist"},
      {kDb, (root / "missing" / "x.db").string(), "the backup folder " + (root / "missing").string() + " does not exist"},
  };
  for (const auto& c : cases) EXPECT_EQ(error(backup(c.path, c.db)), c.refusal) << c.path;
  // Through a link to the configuration folder as well.
  fs::create_directory_symlink(folder, root / "link");
  EXPECT_EQ(error(backup((root / "link" / "C003.db").string())), "Not allowed to back up to path " + (root / "link" / "C003.db").string());
  // A refusal must come before anything is written, so neither the configuration folder nor the
  // destination may have gained a file.
  EXPECT_FALSE(fs::exists(folder / "C002.db") || fs::exists(folder / "C003.db"));
  EXPECT_TRUE(leftovers().empty());
}

// Drives BackupCopy directly, without a service, so the temporary file can be observed while the
// copy object is alive.
TEST(BackupCopy, LeavesNoTemporaryFileWhenTheCopyFails) {
  const fs::path root = fs::path(fresh_folder()).parent_path().parent_path();
  fs::create_directories(root);
  const fs::path not_a_database = root / "plain.db";
  { std::FILE* f = std::fopen(not_a_database.c_str(), "w"); std::fputs("this is not a database file, only text that is long enough to be read as a header", f); std::fclose(f); }
  const fs::path target = root / "copy.db";
  fs::path temporary;
  {
    // The inner scope ends the object's life before the checks below, which therefore see what its
    // destructor leaves behind.
    BackupCopy copy(target);
    ASSERT_FALSE(copy.error());
    temporary = copy.temporary();
    // The temporary file exists from construction on, before take() has read anything, and sits
    // beside the target.
    EXPECT_TRUE(fs::exists(temporary));
    EXPECT_EQ(temporary.parent_path(), root);
    const std::string why = error(copy.take(not_a_database));
    EXPECT_EQ(why.rfind("Backup failed: ", 0), 0u) << why;
  }
  EXPECT_FALSE(fs::exists(temporary));
  EXPECT_FALSE(fs::exists(target));
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(root)) names.push_back(e.path().filename().string());
  // Only the source may remain: a failed copy removes its temporary file and never creates the
  // target.
  EXPECT_EQ(names, std::vector<std::string>{"plain.db"});
  fs::remove_all(root);
}

}  // namespace
