/*
 * Writes a backup in stages, so that the target name changes only at the end. The constructor
 * reserves a temporary file in the target's folder, `take` has `copy_from` fill and check it,
 * flushes it to disk and renames it, and the destructor removes whatever was not renamed. Helpers
 * report failure as text, which `take` turns into a rejection. An object serves one backup,
 * because the rename uses up its temporary file.
 */
#include "services/sql/backup_copy.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include <sqlite3.h>

#include "services/sql/database.hpp"

namespace pw::services::sql {

namespace fs = std::filesystem;

namespace {

struct ConnectionCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

// Opened without creating and without following a link, with the same
// limits the service's own connections have.
std::variant<Connection, std::string> open_file(const fs::path& file, bool create) {
  sqlite3* raw = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW | (create ? SQLITE_OPEN_CREATE : 0);
  const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  // SQLite usually hands back a handle even when opening fails, so it gets its owner before `rc`
  // is looked at. The error text is read from that handle before the return closes it.
  Connection db(raw);
  if (!raw) return std::string("error returned from database: (code: 7) out of memory");
  if (rc != SQLITE_OK) return engine_error(raw);
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, 5000);
  sqlite3_db_config(raw, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
  sqlite3_db_config(raw, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, nullptr);
  sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  return db;
}

// Nothing when integrity_check answers the one row "ok"; else its first finding.
std::optional<std::string> check_whole(sqlite3* db) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &raw, nullptr) != SQLITE_OK) return engine_error(db);
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
  std::vector<std::string> findings;
  int rc;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    // A NULL cell gives a null pointer, which a std::string cannot be built from.
    findings.emplace_back(text ? text : "");
  }
  if (rc != SQLITE_DONE) return engine_error(db);
  // One row "ok" means whole. With two rows of findings the size test fails and the first row is
  // returned.
  if (findings.size() == 1 && findings.front() == "ok") return std::nullopt;
  return findings.empty() ? std::string("no answer") : findings.front();
}

std::optional<std::string> sync_file(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return std::string(std::strerror(errno));
  const int rc = ::fsync(fd);
  // close() may overwrite errno, so the value fsync left is kept first.
  const int e = errno;
  ::close(fd);
  if (rc != 0) return std::string(std::strerror(e));
  return std::nullopt;
}

}  // namespace

BackupCopy::BackupCopy(fs::path target) : target_(std::move(target)) {
  const fs::path folder = target_.parent_path();
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    error_ = "the backup folder " + folder.string() + " does not exist";
    return;
  }
  // A fresh name of our own: nothing else's file is taken over or replaced.
  std::string pattern = (folder / ("." + target_.filename().string() + ".XXXXXX")).string();
  // mkostemp replaces the six X's in place, so it needs a writable, null-terminated buffer. For
  // /b/shop.db the pattern is /b/.shop.db.XXXXXX; staying in the target's folder keeps the later
  // rename within one directory.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    error_ = "cannot write in the backup folder " + folder.string() + ": " + std::strerror(errno);
    return;
  }
  ::close(fd);
  // Set only once the file exists. An empty path tells the destructor that there is nothing to
  // remove.
  temporary_ = name.data();
}

BackupCopy::~BackupCopy() {
  if (renamed_ || temporary_.empty()) return;
  std::error_code ignored;
  // SQLite may have left a journal, WAL or shared-memory file under the temporary name. Names that
  // do not exist are no error for `remove`.
  for (const char* suffix : {"", "-journal", "-wal", "-shm"})
    fs::remove(fs::path(temporary_.string() + suffix), ignored);
}

std::optional<std::string> BackupCopy::copy_from(const fs::path& source) {
  auto opened_source = open_file(source, false);
  if (auto* why = std::get_if<std::string>(&opened_source)) return *why;
  auto opened_copy = open_file(temporary_, true);
  if (auto* why = std::get_if<std::string>(&opened_copy)) return *why;
  Connection from = std::get<Connection>(std::move(opened_source));
  Connection to = std::get<Connection>(std::move(opened_copy));

  sqlite3_backup* backup = sqlite3_backup_init(to.get(), "main", from.get(), "main");
  if (!backup) return engine_error(to.get());
  // All pages in one step: one read transaction on the source, so the copy
  // is one committed state however the file is written meanwhile.
  const int stepped = sqlite3_backup_step(backup, -1);
  // Must follow whatever the step returned: it frees the backup object and ends its hold on both
  // connections, which have to outlive it.
  const int finished = sqlite3_backup_finish(backup);
  if (stepped == SQLITE_BUSY || stepped == SQLITE_LOCKED) return engine_error(from.get());
  if (stepped != SQLITE_DONE || finished != SQLITE_OK) return engine_error(to.get());
  // The source is no longer needed, so it is closed before the check, which can take long on a big
  // file.
  from.reset();
  if (auto finding = check_whole(to.get())) return "the copy failed its integrity check: " + *finding;
  // The copy is closed here so that SQLite is finished with the file before `take` syncs and
  // renames it.
  to.reset();
  return std::nullopt;
}

bridge::Reply BackupCopy::take(const fs::path& source) {
  if (error_) return bridge::Rejection{*error_};
  if (auto why = copy_from(source)) return bridge::Rejection{"Backup failed: " + *why};
  // The flush comes before the rename, so the target name is not given to data that has yet to
  // reach the disk.
  if (auto why = sync_file(temporary_)) return bridge::Rejection{"Backup failed: cannot write the copy: " + *why};
  std::error_code ec;
  fs::rename(temporary_, target_, ec);
  if (ec) return bridge::Rejection{"Backup failed: cannot save " + target_.string() + ": " + ec.message()};
  // From here on the destructor leaves everything alone. If the rename failed, the flag stays
  // false and the temporary file is removed.
  renamed_ = true;
  return bridge::Json(target_.string());
}

}  // namespace pw::services::sql
