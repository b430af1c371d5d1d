#include "services/sql/database.hpp"

#include <climits>
#include <system_error>

#include <sqlite3.h>

#include "services/sql/value_binding.hpp"

namespace pw::services::sql {

namespace {

using bridge::Json;
using bridge::Rejection;

struct StatementCloser {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

constexpr const char* kOneStatementOnly = "a call may hold only one SQL statement";

// Attaching another file would reach outside the configuration folder.
int deny_attach(void*, int action, const char*, const char*, const char*, const char*) {
  return action == SQLITE_ATTACH || action == SQLITE_DETACH ? SQLITE_DENY : SQLITE_OK;
}

// Prepares the one statement of `query`. Text after it may only be blanks
// and comments: a second statement would run unseen by the caller's checks.
// A query of nothing but blanks and comments gives an empty statement.
std::variant<Statement, Rejection> prepare_single(sqlite3* db, const std::string& query) {
  if (query.size() > static_cast<std::size_t>(INT_MAX)) return Rejection{"the SQL text is too long"};
  const char* const end = query.data() + query.size();
  sqlite3_stmt* raw = nullptr;
  const char* tail = nullptr;
  if (sqlite3_prepare_v2(db, query.data(), static_cast<int>(query.size()), &raw, &tail) != SQLITE_OK)
    return Rejection{engine_error(db)};
  Statement statement(raw);
  if (tail && tail < end) {
    sqlite3_stmt* next = nullptr;
    const int rc = sqlite3_prepare_v2(db, tail, static_cast<int>(end - tail), &next, nullptr);
    Statement rest(next);
    if (rc != SQLITE_OK || rest) return Rejection{kOneStatementOnly};
  }
  return statement;
}

std::variant<Statement, Rejection> prepare_bound(sqlite3* db, const std::string& query, const Json& values) {
  auto prepared = prepare_single(db, query);
  if (auto* r = std::get_if<Rejection>(&prepared)) return *r;
  auto statement = std::get<Statement>(std::move(prepared));
  if (!statement) return statement;  // only blanks and comments: nothing to run
  int index = 1;
  for (const auto& value : values) {
    if (bind_value(statement.get(), index++, value) != SQLITE_OK) return Rejection{engine_error(db)};
  }
  return statement;
}

}  // namespace

std::string engine_error(sqlite3* db) {
  return "error returned from database: (code: " + std::to_string(sqlite3_extended_errcode(db)) + ") " +
         sqlite3_errmsg(db);
}

std::variant<std::unique_ptr<Database>, Rejection> Database::open(const std::filesystem::path& file) {
  std::error_code ec;
  const bool created = !std::filesystem::exists(file, ec);
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
  std::unique_ptr<Database> database(new Database(raw));
  if (!raw) return Rejection{"error returned from database: (code: 7) out of memory"};
  if (rc != SQLITE_OK) return Rejection{engine_error(raw)};

  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, 5000);
  sqlite3_db_config(raw, SQLITE_DBCONFIG_ENABLE_FKEY, 1, nullptr);
  sqlite3_db_config(raw, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
  if (created && sqlite3_exec(raw, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr) != SQLITE_OK)
    return Rejection{engine_error(raw)};
  sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_set_authorizer(raw, deny_attach, nullptr);
  return database;
}

Database::~Database() {
  if (db_) sqlite3_close_v2(db_);
}

bool Database::in_transaction() const { return sqlite3_get_autocommit(db_) == 0; }

bridge::Reply Database::execute(const std::string& query, const Json& values) {
  auto prepared = prepare_bound(db_, query, values);
  if (auto* r = std::get_if<Rejection>(&prepared)) return *r;
  auto statement = std::get<Statement>(std::move(prepared));
  std::int64_t affected = 0;
  if (statement) {
    // The total moves only when this statement wrote rows; sqlite3_changes
    // alone would repeat the count of an earlier INSERT after a "BEGIN".
    const auto before = sqlite3_total_changes64(db_);
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) return Rejection{engine_error(db_)};
    if (sqlite3_total_changes64(db_) != before) affected = sqlite3_changes64(db_);
  }
  return Json::array({affected, sqlite3_last_insert_rowid(db_)});
}

bridge::Reply Database::select(const std::string& query, const Json& values) {
  auto prepared = prepare_bound(db_, query, values);
  if (auto* r = std::get_if<Rejection>(&prepared)) return *r;
  auto statement = std::get<Statement>(std::move(prepared));
  Json rows = Json::array();
  if (!statement) return rows;
  const int columns = sqlite3_column_count(statement.get());
  int rc;
  while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
    Json row = Json::object();
    for (int c = 0; c < columns; ++c) row[sqlite3_column_name(statement.get(), c)] = read_cell(statement.get(), c);
    rows.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE) return Rejection{engine_error(db_)};
  return rows;
}

}  // namespace pw::services::sql
