#pragma once
// A backup of a company file: SQLite's online backup reads one committed
// state of the file (writers elsewhere go on meanwhile) into a temporary
// file beside the target, the copy is checked with integrity_check, and only
// then renamed onto the target. A copy that fails any step is removed, so a
// reported backup is always whole.

#include <filesystem>
#include <optional>
#include <string>

#include "bridge/call.hpp"

namespace pw::services::sql {

class BackupCopy {
 public:
  // Makes the temporary file in the target's folder; `error()` tells why not.
  explicit BackupCopy(std::filesystem::path target);
  BackupCopy(const BackupCopy&) = delete;
  BackupCopy& operator=(const BackupCopy&) = delete;
  // Removes the temporary file (and what SQLite kept beside it) unless the
  // copy was renamed onto the target.
  ~BackupCopy();

  // Copies `source` (an existing database file), checks the copy and renames
  // it onto the target. Answers the target's path, or the failure's text.
  bridge::Reply take(const std::filesystem::path& source);

  const std::optional<std::string>& error() const { return error_; }
  const std::filesystem::path& temporary() const { return temporary_; }

 private:
  std::optional<std::string> copy_from(const std::filesystem::path& source);

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  std::optional<std::string> error_;
  bool renamed_ = false;
};

}  // namespace pw::services::sql
