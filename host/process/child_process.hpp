#pragma once
// Runs a program as a child process: an argument vector (never a shell),
// standard input from /dev/null, standard output and error captured, and a
// time limit after which the child and its process group are killed.
//
// The child starts in a process group of its own, with no signal blocked and
// every signal at its default, and with no descriptor of the host beyond the
// three standard ones. Every way out reaps it.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pw::process {

class StopSignal;

struct ChildRequest {
  std::filesystem::path program;  // a path; or a name looked up on PATH with search_path
  std::vector<std::string> args;  // without the program name
  bool search_path = false;
  // "NAME=value", given in full; without it the child gets the host's environment.
  std::optional<std::vector<std::string>> env;
  std::filesystem::path working_dir;  // empty: the host's
  std::chrono::milliseconds time_limit{20000};
  std::size_t output_limit = 4 * 1024 * 1024;  // per stream; the rest is read and dropped
  // The child's address space (RLIMIT_AS), in bytes: past it an allocation
  // fails in the child, never in the host. None: the host's own limit.
  std::optional<std::size_t> memory_limit;
  // Another thread may stop the child early (a newer request replaced it).
  std::shared_ptr<const StopSignal> stop;
};

struct ChildOutcome {
  // NotSeen: the child ran but its exit could not be learnt (for instance
  // because SIGCHLD is ignored and the system reaped it).
  // Stopped: the request's stop signal fired; the child was killed or never started.
  enum class End { Exited, Signalled, TimedOut, NotStarted, NotSeen, Stopped };
  End end = End::NotStarted;
  int code = 0;   // exit status, or the signal number
  int error = 0;  // errno for NotStarted and NotSeen
  std::string out;
  std::string err;
  std::string failure;  // for NotStarted and NotSeen: what went wrong, in words

  bool exited_with(int status) const { return end == End::Exited && code == status; }
};

// How the runner learns that the child has ended. Pidfd wakes exactly when it
// does; Polling checks every 2 ms once both streams are closed, and is what
// runs where pidfd_open is not available. Tests and the benchmark choose
// Polling to cover that path.
enum class ExitWatch { Pidfd, Polling };

// Blocks the calling thread until the child has ended and both its streams
// are closed, or its time is up.
ChildOutcome run_child(const ChildRequest& request, ExitWatch watch = ExitWatch::Pidfd);

}  // namespace pw::process
