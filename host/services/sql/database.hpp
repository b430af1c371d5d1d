#pragma once
// One open SQLite connection: opened with the settings every company file
// gets, and runs one statement per call with bound values, or a list of them
// as one transaction. Used from one thread at a time (the connection's
// worker).

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>

#include "bridge/call.hpp"

struct sqlite3;

namespace pw::services::sql {

struct Stepped;

class Database {
 public:
  // Opens (creating when missing) the file read-write with foreign keys on,
  // extended result codes, a 5-second busy timeout, defensive mode, no
  // extensions, no ATTACH and no FTS3 tokenizer registration; a file created
  // here is switched to WAL. A statement running past `deadline` is
  // interrupted and answered with the deadline's message.
  static std::variant<std::unique_ptr<Database>, bridge::Rejection> open(
      const std::filesystem::path& file, std::chrono::milliseconds deadline = std::chrono::seconds(10));

  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database();

  // Answers [rowsAffected, lastInsertId].
  bridge::Reply execute(const std::string& query, const bridge::Json& values);
  // Answers the rows as objects keyed by column name.
  bridge::Reply select(const std::string& query, const bridge::Json& values);
  // Runs `statements` (each {query, values, mustChange, rows}, checked and
  // filled in by the caller) in one transaction: answers per statement
  // [rowsAffected, lastInsertId], or its rows when `rows` is true. On any
  // failure everything is rolled back and the rejection reads
  // "statement K: message". Must not be called inside an open transaction.
  bridge::Reply batch(const bridge::Json& statements);

  bool in_transaction() const;

 private:
  Database(sqlite3* handle, std::chrono::milliseconds deadline) : db_(handle), deadline_(deadline) {}
  static int authorize(void* self, int action, const char*, const char*, const char*, const char*);
  static int past_deadline(void* self);
  // Runs one statement under the deadline; a refusal names its cause.
  std::variant<Stepped, bridge::Rejection> run(const std::string& query, const bridge::Json& values,
                                                     bool keep_rows);

  sqlite3* db_;
  const std::chrono::milliseconds deadline_;
  // Armed only while a statement of the caller runs: the service's own
  // ROLLBACK after a failure must not be interrupted.
  std::chrono::steady_clock::time_point stop_at_ = std::chrono::steady_clock::time_point::max();
  bool stopped_ = false;
  std::string denied_function_;
  // While a batch's own statements are prepared, transaction control is
  // refused: a COMMIT among them would split the batch's one transaction.
  bool in_batch_ = false;
};

// "error returned from database: (code: N) message" for the connection's
// latest error.
std::string engine_error(sqlite3* db);

}  // namespace pw::services::sql
