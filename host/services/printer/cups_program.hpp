#pragma once
// Runs one of CUPS's command-line programs (lp, lpstat, lpoptions): looked up
// on PATH, with an argument vector (never through a shell), in the C locale so
// that its messages can be read reliably, and stopped when it takes too long.

#include <chrono>
#include <string>
#include <vector>

#include "process/child_process.hpp"

namespace pw::services {

// `argv[0]` names the program.
process::ChildOutcome run_cups_program(const std::vector<std::string>& argv, std::chrono::milliseconds limit);

}  // namespace pw::services
