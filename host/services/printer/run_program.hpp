#pragma once
// Runs a program with an argument vector (never through a shell), collects
// what it writes and its exit code, and stops it when it takes too long.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace pw::services {

struct ProgramResult {
  int exit_code = -1;          // -1 when it did not exit by itself
  std::string out;
  std::string err;
  bool timed_out = false;
  std::optional<int> spawn_errno;  // set when the program could not be started
};

// `argv[0]` is looked up on PATH. The child runs with the C locale so that
// its messages can be read reliably.
ProgramResult run_program(const std::vector<std::string>& argv, std::chrono::milliseconds limit);

}  // namespace pw::services
