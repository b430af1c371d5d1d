#pragma once
// How long one SQL statement may run before it is stopped, read once from
// the build's default and the process environment.

#include <chrono>
#include <string>

namespace pw::services::sql {

struct SqlSettings {
  // Well above the slowest read a page makes; a statement past it (an
  // endless recursive query) is interrupted so the file's queue goes on.
  std::chrono::milliseconds statement_deadline{10000};

  // PLATEWISE_SQL_DEADLINE: the deadline in seconds (else 10).
  static SqlSettings from_environment();
};

// "the statement was stopped after running for 10 seconds"
std::string deadline_message(std::chrono::milliseconds deadline);

}  // namespace pw::services::sql
