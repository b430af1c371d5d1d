// A one-row SELECT run straight on SQLite, each time prepared, bound, stepped
// and finalized as the service does it: the baseline the interface's whole
// road is compared with. Prints the median in microseconds.
//
//   sql_direct_bench [iterations]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sqlite3.h>
#include <unistd.h>

// The count is at least 1: atoi gives 0 for text that is no number, and max raises that to 1. So
// micros is never empty when the median is taken.
int main(int argc, char** argv) {
  const int iterations = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
  // The process id keeps runs at the same time out of each other's folder.
  const auto folder = std::filesystem::temp_directory_path() / ("pw-sql-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto file = (folder / "bench.db").string();

  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "cannot open %s\n", file.c_str());
    return 1;
  }
  // The service's own databases are created in WAL mode too, so the journal mode matches.
  sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
  sqlite3_exec(db,
               "CREATE TABLE restro_waiters (id TEXT PRIMARY KEY, cid TEXT, waiter_name TEXT, is_active TEXT);"
               "INSERT INTO restro_waiters VALUES ('W1', 'C1', 'ASHA', 'Y');",
               nullptr, nullptr, nullptr);

  const std::string query = "SELECT * FROM restro_waiters WHERE id = ?";
  std::vector<double> micros;
  micros.reserve(static_cast<std::size_t>(iterations));
  for (int i = 0; i < iterations; ++i) {
    // The clock covers prepare through finalize, but not the check of the result.
    const auto start = std::chrono::steady_clock::now();
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, query.c_str(), static_cast<int>(query.size()), &statement, nullptr);
    // SQLITE_TRANSIENT makes SQLite copy the text, and that copy is part of the measured cost.
    sqlite3_bind_text(statement, 1, "W1", -1, SQLITE_TRANSIENT);
    int columns = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
      // Names and values are fetched though unused, because reading them is part of a real SELECT.
      for (int c = 0; c < sqlite3_column_count(statement); ++c) {
        sqlite3_column_name(statement, c);
        sqlite3_column_text(statement, c);
        ++columns;
      }
    }
    sqlite3_finalize(statement);
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    // One row of four columns gives 4. A failed prepare leaves a null statement and a count of 0,
    // so it ends here too.
    if (columns != 4) {
      std::fprintf(stderr, "the row did not come back\n");
      return 1;
    }
  }
  sqlite3_close(db);
  std::filesystem::remove_all(folder);

  std::sort(micros.begin(), micros.end());
  // For an even count this is the upper of the two middle values: index 1000 of 2000.
  const double median = micros[micros.size() / 2];
  std::printf("direct SQLite one-row SELECT: median %.2f us over %d runs\n", median, iterations);
  std::printf("median_us=%.3f\n", median);
  return 0;
}
