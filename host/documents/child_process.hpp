#pragma once
// Runs a program as a child process: an argument vector (no shell), an
// environment given in full, its output captured, and a time limit after
// which the child is killed.

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace pw::documents {

struct ChildRequest {
  std::filesystem::path program;
  std::vector<std::string> args;  // without the program name
  std::vector<std::string> env;   // "NAME=value"; nothing else is inherited
  std::filesystem::path working_dir;
  std::chrono::milliseconds time_limit{20000};
  std::size_t output_limit = 4 * 1024 * 1024;  // per stream; the rest is read and dropped
};

struct ChildOutcome {
  enum class End { Exited, Signalled, TimedOut, NotStarted };
  End end = End::NotStarted;
  int code = 0;  // exit status, or the signal number
  std::string out;
  std::string err;
  std::string failure;  // why it did not start
};

// Blocks the calling thread until the child ends or its time is up.
ChildOutcome run_child(const ChildRequest& request);

}  // namespace pw::documents
