/*
 * Turns an environment setting into the time limit of a statement, and turns a limit into the
 * sentence that answers a stopped statement.
 */
#include "services/sql/sql_settings.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace pw::services::sql {

SqlSettings SqlSettings::from_environment() {
  SqlSettings s;
  if (const char* t = std::getenv("PLATEWISE_SQL_DEADLINE")) {
    char* end = nullptr;
    const double seconds = std::strtod(t, &end);
    // The whole text must be a number: "2.5" gives 2500 ms, while "5s", "nan", "0" and "3601" keep
    // the default.
    if (end != t && *end == '\0' && std::isfinite(seconds) && seconds > 0 && seconds <= 3600)
      s.statement_deadline = std::chrono::milliseconds(static_cast<long long>(std::llround(seconds * 1000)));
  }
  return s;
}

std::string deadline_message(std::chrono::milliseconds deadline) {
  const auto ms = deadline.count();
  std::string amount;
  if (ms == 1000) {
    amount = "1 second";
  } else if (ms % 1000 == 0) {
    amount = std::to_string(ms / 1000) + " seconds";
  } else {
    char buf[32];
    // 300 ms becomes "0.300", then "0.3"; whole seconds never get here, so a nonzero decimal ends
    // the trimming.
    std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(ms) / 1000.0);
    amount = buf;
    while (amount.back() == '0') amount.pop_back();
    amount += " seconds";
  }
  return "the statement was stopped after running for " + amount;
}

}  // namespace pw::services::sql
