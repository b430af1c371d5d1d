/*
 * Answers the SQL commands by checking arguments on the calling thread and queuing the work on
 * serial workers. `connections_`, guarded by `mutex_`, maps each connection string to a
 * Connection, whose own worker opens the file and runs its statements in order. Connections
 * leaving the map go to `retired_`, where waiting for their workers blocks neither the caller nor
 * the worker itself. Backups run on `backups_` with connections of their own. A database must be
 * loaded before execute, select or batch, while backup needs just the file.
 */
#include "services/sql/sql_service.hpp"

#include <algorithm>
#include <atomic>
#include <optional>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "services/sql/backup_copy.hpp"
#include "services/sql/connection_url.hpp"
#include "services/sql/database.hpp"

namespace pw::services::sql {

using bridge::Json;
using bridge::reject;

// The map holds the owning pointer, and tasks on `worker` capture a raw one. That pointer stays
// valid because destroying the Connection first waits for those tasks; a task owning the
// Connection could end up destroying the worker it runs on.
struct SqlService::Connection {
  // Set on the worker once the file is open; lets a repeated load answer
  // at once from any thread.
  std::atomic<bool> ready{false};
  // Touched only on `worker`.
  std::unique_ptr<Database> database;
  std::string open_error;
  // Lets `page_gone` roll back the transaction of the page that went away and leave another page's
  // alone.
  std::optional<std::uint64_t> transaction_page;  // the page whose call opened the transaction
  // Declared last so it is destroyed first: its pending tasks finish before
  // the database closes.
  bridge::SerialWorker worker;
};

namespace {

// A missing argument and one of the wrong type both give nothing; a caller that must tell them
// apart, as `close` does, looks at the arguments itself.
std::optional<std::string> text_arg(const bridge::Call& call, const char* name) {
  auto it = call.args.find(name);
  if (it == call.args.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

std::string bad_arg(const std::string& command, const std::string& what) {
  return "invalid args for command " + command + ": " + what;
}

std::string not_loaded(const std::string& db) { return "database " + db + " not loaded"; }

struct QueryAndValues {
  std::string query;
  Json values;  // always a list
};

// The "query" and "values" of one statement, as "execute" and "select" take
// them and each statement of a batch holds them; or the reason they are refused.
std::variant<QueryAndValues, std::string> query_and_values(const Json& args) {
  auto query = args.find("query");
  if (query == args.end() || !query->is_string()) return std::string("query must be text");
  Json values = args.value("values", Json::array());
  // The default above covers a missing key, while an explicit null still comes through and is
  // turned into an empty list here.
  if (values.is_null()) values = Json::array();
  if (!values.is_array()) return std::string("values must be a list");
  return QueryAndValues{query->get<std::string>(), std::move(values)};
}

// Each statement of a batch as the database runs it: {query, values (a
// list), mustChange, rows}; or the reason the list is refused.
std::variant<Json, std::string> batch_statements(const bridge::Call& call) {
  auto it = call.args.find("statements");
  if (it == call.args.end() || !it->is_array()) return std::string("statements must be a list");
  Json out = Json::array();
  for (std::size_t i = 0; i < it->size(); ++i) {
    const Json& s = (*it)[i];
    // Counted from zero, as in the messages of Database::batch: a bad query in the third statement
    // reads "statement 2: query must be text".
    const std::string which = "statement " + std::to_string(i) + ": ";
    // Must come before the lookups below, which need an object.
    if (!s.is_object()) return which + "must be a map";
    auto parts = query_and_values(s);
    if (auto* why = std::get_if<std::string>(&parts)) return which + *why;
    auto& [query, values] = std::get<QueryAndValues>(parts);
    Json flags[2];
    const char* names[2] = {"mustChange", "rows"};
    // Missing and null both count as false, but a number such as 1 is refused, because
    // Database::batch reads these flags as booleans without checking.
    for (int f = 0; f < 2; ++f) {
      flags[f] = s.value(names[f], Json(false));
      if (flags[f].is_null()) flags[f] = false;
      if (!flags[f].is_boolean()) return which + names[f] + " must be true or false";
    }
    out.push_back({{"query", std::move(query)}, {"values", std::move(values)}, {"mustChange", flags[0]}, {"rows", flags[1]}});
  }
  return out;
}

}  // namespace

SqlService::SqlService(std::filesystem::path folder, SqlSettings settings)
    : folder_(std::move(folder)), settings_(settings) {}

SqlService::~SqlService() {
  std::map<std::string, std::shared_ptr<Connection>> open;
  {
    // The lock covers just the swap. A worker whose open fails takes `mutex_` itself, so joining
    // it with the lock held would deadlock; once the map is empty, that worker finds no entry and
    // leaves the Connection to this destructor.
    std::lock_guard lock(mutex_);
    open.swap(connections_);
  }
  open.clear();  // joins each worker after its queued statements
}

bool SqlService::handle(const std::string& command, bridge::Call call, const bridge::Scopes& scopes,
                        bridge::Responder respond) {
  if (command == "load") load(call, std::move(respond));
  else if (command == "execute") run(Kind::Execute, std::move(call), std::move(respond));
  else if (command == "select") run(Kind::Select, std::move(call), std::move(respond));
  else if (command == "batch") run(Kind::Batch, std::move(call), std::move(respond));
  else if (command == "close") close(call, std::move(respond));
  else if (command == "backup") backup(call, scopes, std::move(respond));
  else return false;
  // False, returned above for an unknown command, means that `respond` was not called.
  return true;
}

void SqlService::load(const bridge::Call& call, bridge::Responder respond) {
  const auto db = text_arg(call, "db");
  if (!db) return respond(reject(bad_arg("load", "db must be text")));
  const auto file = database_file_name(*db);
  if (!file) return respond(reject(invalid_url_message(*db)));

  std::unique_lock lock(mutex_);
  if (auto it = connections_.find(*db); it != connections_.end()) {
    // Already open: answer at once, leaving the connection and any open
    // transaction alone. Still opening: answer once the open is done.
    Connection* conn = it->second.get();
    if (conn->ready) {
      lock.unlock();
      return respond(Json(*db));
    }
    // The worker is serial, so this task runs after the open queued by the first load and sees its
    // result. Posting under the lock keeps `close` from taking the Connection away in between.
    conn->worker.post([conn, db = *db, respond = std::move(respond)] {
      respond(conn->database ? bridge::Reply(Json(db)) : reject(conn->open_error));
    });
    return;
  }
  auto conn = std::make_shared<Connection>();
  // Entered before the file is open, so a statement or second load arriving now queues behind the
  // open instead of being refused or opening the file twice.
  connections_.emplace(*db, conn);
  conn->worker.post([this, conn = conn.get(), db = *db, path = folder_ / *file, respond = std::move(respond)] {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
      conn->open_error = "cannot create the folder " + folder_.string() + ": " + ec.message();
    } else {
      auto opened = Database::open(path, settings_.statement_deadline);
      if (auto* database = std::get_if<std::unique_ptr<Database>>(&opened)) {
        conn->database = std::move(*database);
        conn->ready = true;
        respond(Json(db));
        return;
      }
      conn->open_error = std::get<bridge::Rejection>(opened).message;
    }
    {
      std::lock_guard relock(mutex_);
      auto it = connections_.find(db);
      // A failed entry is dropped so that a later load can try again. The pointer is compared
      // because a close and a new load may have put another Connection under the same name
      // meanwhile.
      if (it != connections_.end() && it->second.get() == conn) {
        // Releasing the Connection here would make the worker join itself. On `retired_` the
        // release waits for this task to end, so `conn` is still valid for the answer below.
        retired_.post([gone = std::move(it->second)]() mutable { gone.reset(); });
        connections_.erase(it);
      }
    }
    respond(reject(conn->open_error));
  });
}

void SqlService::run(Kind kind, bridge::Call call, bridge::Responder respond) {
  const std::string command = kind == Kind::Execute ? "execute" : kind == Kind::Select ? "select" : "batch";
  const auto db = text_arg(call, "db");
  if (!db) return respond(reject(bad_arg(command, "db must be text")));
  std::string query;
  Json values = Json::array();
  if (kind == Kind::Batch) {
    // The whole list is checked before anything is queued, so a malformed statement is refused
    // without a transaction being started.
    auto statements = batch_statements(call);
    if (auto* why = std::get_if<std::string>(&statements)) return respond(reject(bad_arg(command, *why)));
    values = std::get<Json>(std::move(statements));
  } else {
    auto parts = query_and_values(call.args);
    if (auto* why = std::get_if<std::string>(&parts)) return respond(reject(bad_arg(command, *why)));
    auto& checked = std::get<QueryAndValues>(parts);
    query = std::move(checked.query);
    values = std::move(checked.values);
  }

  std::unique_lock lock(mutex_);
  auto it = connections_.find(*db);
  if (it == connections_.end()) {
    lock.unlock();
    return respond(reject(not_loaded(*db)));
  }
  Connection* conn = it->second.get();
  // For a batch, `values` holds its statements.
  conn->worker.post([conn, kind, db = *db, query = std::move(query), values = std::move(values),
                     page = call.page_id, respond = std::move(respond)] {
    // Reached when this call was queued behind an open that then failed.
    if (!conn->database) return respond(reject(not_loaded(db)));
    Database& database = *conn->database;
    const bool was_open = database.in_transaction();
    if (kind == Kind::Batch && was_open)
      return respond(reject("a batch cannot run inside the transaction open on database " + db));
    auto reply = kind == Kind::Execute  ? database.execute(query, values)
                 : kind == Kind::Select ? database.select(query, values)
                                        : database.batch(values);
    // Suppose page 7 sends BEGIN: no transaction was open before and one is now, so 7 is recorded.
    // An INSERT from page 9 finds it already open and leaves 7 in place. COMMIT, ROLLBACK or an
    // error on which SQLite rolls back by itself clears it.
    if (!database.in_transaction()) conn->transaction_page.reset();
    else if (!was_open) conn->transaction_page = page;
    respond(std::move(reply));
  });
}

void SqlService::close(const bridge::Call& call, bridge::Responder respond) {
  // A missing or null "db" closes every connection; any other value that is not text is refused,
  // so a mistyped name does not close them all.
  const bool one = call.args.contains("db") && !call.args["db"].is_null();
  const auto db = text_arg(call, "db");
  if (one && !db) return respond(reject(bad_arg("close", "db must be text")));
  std::vector<std::shared_ptr<Connection>> closing;
  std::unique_lock lock(mutex_);
  if (one) {
    auto it = connections_.find(*db);
    if (it == connections_.end()) {
      lock.unlock();
      return respond(reject(not_loaded(*db)));
    }
    closing.push_back(std::move(it->second));
    // Once the entry is gone, new statements are answered "not loaded" and a new load gets a fresh
    // Connection, even while the old one is finishing.
    connections_.erase(it);
  } else {
    for (auto& [name, conn] : connections_) closing.push_back(std::move(conn));
    connections_.clear();
  }
  // Statements already queued still run; each connection closes after them.
  retired_.post([closing = std::move(closing), respond = std::move(respond)]() mutable {
    // Waits for the workers, so the answer goes out after their queued statements are done.
    closing.clear();
    respond(Json(true));
  });
}

void SqlService::backup(const bridge::Call& call, const bridge::Scopes& scopes, bridge::Responder respond) {
  namespace fs = std::filesystem;
  const auto db = text_arg(call, "db");
  if (!db) return respond(reject(bad_arg("backup", "db must be text")));
  const auto file = database_file_name(*db);
  if (!file) return respond(reject(invalid_url_message(*db)));
  const auto path = text_arg(call, "path");
  if (!path || path->empty()) return respond(reject(bad_arg("backup", "path must be text")));
  // Normalised before the checks, so that they see the path that will be written: /b/x/../y.db is
  // judged as /b/y.db.
  const fs::path target = fs::path(*path).lexically_normal();
  if (!target.is_absolute()) return respond(reject("backup needs an absolute path, not " + *path));
  if (target.extension() != ".db") return respond(reject("a backup's file name must end in .db, not " + *path));
  if (!scopes.allows_path(target.string())) return respond(reject("Not allowed to back up to path " + *path));
  // Into the configuration folder a backup could replace a company file, or
  // be opened as one; through a link to it as well.
  std::error_code ec;
  const fs::path real_folder = fs::weakly_canonical(target.parent_path(), ec);
  const fs::path config = fs::weakly_canonical(folder_, ec);
  // Compares whole path components. With the configuration folder /home/u/app, a target in
  // /home/u/app/old matches to its end and is refused, while /home/u/app2 differs in the last
  // component and passes.
  const auto [end, _] = std::mismatch(config.begin(), config.end(), real_folder.begin(), real_folder.end());
  if (end == config.end()) return respond(reject("Not allowed to back up to path " + *path));

  // A separate worker lets the company's statements go on during a long copy. The source is tested
  // before BackupCopy is built, so a missing one creates no temporary file.
  backups_.post([source = folder_ / *file, target, respond = std::move(respond)] {
    std::error_code missing;
    if (!fs::is_regular_file(source, missing)) return respond(reject("Backup failed: the company file " + source.string() + " does not exist"));
    BackupCopy copy(target);
    respond(copy.take(source));
  });
}

void SqlService::page_gone(std::uint64_t page_id) {
  std::lock_guard lock(mutex_);
  for (auto& [db, shared] : connections_) {
    Connection* conn = shared.get();
    // Whose transaction it is gets decided on the worker, after the statements already queued, so
    // a BEGIN from this page still waiting there is rolled back too. An empty `transaction_page`
    // equals no id, which skips connections without a recorded transaction.
    conn->worker.post([conn, page_id] {
      if (!conn->database || conn->transaction_page != page_id) return;
      if (conn->database->in_transaction()) conn->database->execute("ROLLBACK", Json::array());
      conn->transaction_page.reset();
    });
  }
}

}  // namespace pw::services::sql
