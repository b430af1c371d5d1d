#include "services/sql/database.hpp"

#include <cctype>
#include <climits>
#include <system_error>

#include <sqlite3.h>

#include "services/sql/sql_settings.hpp"
#include "services/sql/value_binding.hpp"

namespace pw::services::sql {

struct Stepped {
  std::int64_t affected = 0;
  bridge::Json rows;  // the rows, when they were asked for
};

namespace {

using bridge::Json;
using bridge::Rejection;

// sqlite3_finalize accepts null, so an empty Statement needs no special care.
struct StatementCloser {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

constexpr const char* kOneStatementOnly = "a call may hold only one SQL statement";
constexpr int kSorterThreads = 4;

// Prepares the one statement of `query`. Text after it may only be blanks
// and comments: a second statement would run unseen by the caller's checks.
// A query of nothing but blanks and comments gives an empty statement.
std::variant<Statement, Rejection> prepare_single(sqlite3* db, const std::string& query) {
  // sqlite3_prepare_v2 takes the length as an int, so a longer text would be cut by the cast
  // below.
  if (query.size() > static_cast<std::size_t>(INT_MAX)) return Rejection{"the SQL text is too long"};
  const char* const end = query.data() + query.size();
  sqlite3_stmt* raw = nullptr;
  const char* tail = nullptr;
  if (sqlite3_prepare_v2(db, query.data(), static_cast<int>(query.size()), &raw, &tail) != SQLITE_OK)
    return Rejection{engine_error(db)};
  Statement statement(raw);
  if (tail && tail < end) {
    sqlite3_stmt* next = nullptr;
    // Compiling the rest tells comments from code: "SELECT 1; -- done" gives no second statement
    // and passes, while "SELECT 1; SELECT 2" is refused. A rest that does not compile is refused
    // too.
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
  // SQLite numbers parameters from 1. Parameters left without a value stay NULL.
  int index = 1;
  for (const auto& value : values) {
    if (bind_value(statement.get(), index++, value) != SQLITE_OK) return Rejection{engine_error(db)};
  }
  return statement;
}

// Steps the statement to its end. The total moves only when this statement
// wrote rows; sqlite3_changes alone would repeat the count of an earlier
// INSERT after a "BEGIN".
std::variant<Stepped, Rejection> step_all(sqlite3* db, sqlite3_stmt* statement, bool keep_rows) {
  Stepped out;
  if (keep_rows) out.rows = Json::array();
  if (!statement) return out;
  const auto before = sqlite3_total_changes64(db);
  const int columns = sqlite3_column_count(statement);
  int rc;
  // Rows nobody asked for are still stepped through, so that the statement runs to its end.
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    if (!keep_rows) continue;
    Json row = Json::object();
    // Cells are keyed by column name, so of two columns with the same name the later one wins; a
    // join needs aliases to keep both.
    for (int c = 0; c < columns; ++c) row[sqlite3_column_name(statement, c)] = read_cell(statement, c);
    out.rows.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE) return Rejection{engine_error(db)};
  // The total also counts rows changed by triggers and foreign key actions, while
  // sqlite3_changes64 counts just those the statement changed itself.
  if (sqlite3_total_changes64(db) != before) out.affected = sqlite3_changes64(db);
  return out;
}

std::variant<Stepped, Rejection> run_bound(sqlite3* db, const std::string& query, const Json& values, bool keep_rows) {
  auto prepared = prepare_bound(db, query, values);
  if (auto* r = std::get_if<Rejection>(&prepared)) return *r;
  return step_all(db, std::get<Statement>(prepared).get(), keep_rows);
}

// Registering an FTS3 tokenizer takes a native pointer from SQL (a page
// could make the host jump anywhere), and asking for one hands the pointer
// out; the function is refused outright.
bool is_fts3_tokenizer(const char* name) {
  static constexpr char kName[] = "fts3_tokenizer";
  if (!name) return false;
  std::size_t i = 0;
  for (; name[i] && kName[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(name[i])) != kName[i]) return false;
  return name[i] == '\0' && kName[i] == '\0';
}

}  // namespace

std::string engine_error(sqlite3* db) {
  // The extended code says more than the basic one: a broken UNIQUE constraint gives 2067 rather
  // than 19. Call this before anything else runs on the connection, since the next call may
  // replace the error.
  return "error returned from database: (code: " + std::to_string(sqlite3_extended_errcode(db)) + ") " +
         sqlite3_errmsg(db);
}

std::variant<std::unique_ptr<Database>, Rejection> Database::open(const std::filesystem::path& file,
                                                                   std::chrono::milliseconds deadline) {
  std::error_code ec;
  const bool created = !std::filesystem::exists(file, ec);
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
  std::unique_ptr<Database> database(new Database(raw, deadline));
  if (!raw) return Rejection{"error returned from database: (code: 7) out of memory"};
  if (rc != SQLITE_OK) return Rejection{engine_error(raw)};

  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, 5000);
  // A year's report groups a few hundred thousand lines; helper threads sort
  // the parts of such a sort side by side. Only the sorter uses them, so
  // writes and the order of statements on the one worker are as before.
  sqlite3_limit(raw, SQLITE_LIMIT_WORKER_THREADS, kSorterThreads);
  sqlite3_db_config(raw, SQLITE_DBCONFIG_ENABLE_FKEY, 1, nullptr);
  sqlite3_db_config(raw, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
  sqlite3_db_config(raw, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, nullptr);
  if (created && sqlite3_exec(raw, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr) != SQLITE_OK)
    return Rejection{engine_error(raw)};
  sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_set_authorizer(raw, &Database::authorize, database.get());
  sqlite3_progress_handler(raw, 1000, &Database::past_deadline, database.get());
  return database;
}

Database::~Database() {
  if (db_) sqlite3_close_v2(db_);
}

bool Database::in_transaction() const { return sqlite3_get_autocommit(db_) == 0; }

// Attaching another file would reach outside the configuration folder.
int Database::authorize(void* self, int action, const char*, const char* name, const char*, const char*) {
  if (action == SQLITE_ATTACH || action == SQLITE_DETACH) return SQLITE_DENY;
  if (action == SQLITE_FUNCTION && is_fts3_tokenizer(name)) {
    static_cast<Database*>(self)->denied_function_ = name;
    return SQLITE_DENY;
  }
  if ((action == SQLITE_TRANSACTION || action == SQLITE_SAVEPOINT) && static_cast<Database*>(self)->in_batch_)
    return SQLITE_DENY;
  return SQLITE_OK;
}

int Database::past_deadline(void* self) {
  auto* database = static_cast<Database*>(self);
  if (std::chrono::steady_clock::now() < database->stop_at_) return 0;
  database->stopped_ = true;
  return 1;
}

std::variant<Stepped, Rejection> Database::run(const std::string& query, const Json& values, bool keep_rows) {
  stopped_ = false;
  denied_function_.clear();
  stop_at_ = std::chrono::steady_clock::now() + deadline_;
  auto ran = run_bound(db_, query, values, keep_rows);
  stop_at_ = std::chrono::steady_clock::time_point::max();
  if (std::holds_alternative<Rejection>(ran)) {
    if (stopped_) return Rejection{deadline_message(deadline_)};
    if (!denied_function_.empty()) return Rejection{"the SQL function " + denied_function_ + " is not allowed"};
  }
  return ran;
}

bridge::Reply Database::execute(const std::string& query, const Json& values) {
  auto ran = run(query, values, false);
  if (auto* r = std::get_if<Rejection>(&ran)) return *r;
  return Json::array({std::get<Stepped>(ran).affected, sqlite3_last_insert_rowid(db_)});
}

bridge::Reply Database::select(const std::string& query, const Json& values) {
  auto ran = run(query, values, true);
  if (auto* r = std::get_if<Rejection>(&ran)) return *r;
  return std::move(std::get<Stepped>(ran).rows);
}

bridge::Reply Database::batch(const Json& statements) {
  Json answers = Json::array();
  if (statements.empty()) return answers;
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return Rejection{engine_error(db_)};
  auto fail = [this](const std::string& message) {
    if (in_transaction()) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return Rejection{message};
  };
  for (std::size_t i = 0; i < statements.size(); ++i) {
    const Json& s = statements[i];
    const bool keep_rows = s["rows"].get<bool>();
    in_batch_ = true;
    auto ran = run(s["query"].get<std::string>(), s["values"], keep_rows);
    in_batch_ = false;
    const std::string which = "statement " + std::to_string(i) + ": ";
    if (auto* r = std::get_if<Rejection>(&ran)) return fail(which + r->message);
    auto& stepped = std::get<Stepped>(ran);
    if (s["mustChange"].get<bool>() && stepped.affected == 0) return fail(which + "no row changed");
    if (keep_rows) answers.push_back(std::move(stepped.rows));
    else answers.push_back(Json::array({stepped.affected, sqlite3_last_insert_rowid(db_)}));
  }
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("commit: " + engine_error(db_));
  return answers;
}

}  // namespace pw::services::sql
