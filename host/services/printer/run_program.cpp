/*
 * Starts a program with posix_spawnp, drains its output and error pipes together, then waits for
 * its exit. One deadline covers both phases: when it passes, the child is killed and reaped. The
 * Pipe objects close the descriptors on each way out, and the result separates a failed start, a
 * timeout and an exit code.
 */
#include "services/printer/run_program.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace pw::services {

namespace {

class Pipe {
 public:
  Pipe() {
    // Close-on-exec keeps the original pipe ends out of the child. After a failure both ends are
    // -1, which ok and the close methods understand.
    if (::pipe2(fds_, O_CLOEXEC) != 0) fds_[0] = fds_[1] = -1;
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  ~Pipe() {
    close_read();
    close_write();
  }
  bool ok() const { return fds_[0] >= 0; }
  int read_end() const { return fds_[0]; }
  int write_end() const { return fds_[1]; }
  void close_read() {
    if (fds_[0] >= 0) ::close(fds_[0]);
    // The -1 makes a second close harmless, since the destructor closes again and the number may
    // by then belong to another file.
    fds_[0] = -1;
  }
  void close_write() {
    if (fds_[1] >= 0) ::close(fds_[1]);
    fds_[1] = -1;
  }

 private:
  int fds_[2];
};

std::vector<std::string> child_environment() {
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e) {
    std::string entry(*e);
    if (entry.rfind("LC_ALL=", 0) == 0 || entry.rfind("LANG=", 0) == 0 || entry.rfind("LANGUAGE=", 0) == 0) continue;
    env.push_back(std::move(entry));
  }
  env.emplace_back("LC_ALL=C");
  return env;
}

// The pointers borrow from texts, which must neither change nor go away before the spawn. The
// closing null ends the array for exec.
std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (auto& t : texts) out.push_back(t.data());
  out.push_back(nullptr);
  return out;
}

}  // namespace

ProgramResult run_program(const std::vector<std::string>& argv_in, std::chrono::milliseconds limit) {
  ProgramResult result;
  Pipe out, err;
  if (!out.ok() || !err.ok() || argv_in.empty()) {
    result.spawn_errno = errno ? errno : EINVAL;
    return result;
  }
  std::vector<std::string> argv = argv_in;
  std::vector<std::string> env = child_environment();
  auto argv_p = pointers(argv);
  auto env_p = pointers(env);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // The copies made by dup2 do not carry close-on-exec, so descriptors 1 and 2 stay open in the
  // new program.
  posix_spawn_file_actions_adddup2(&actions, out.write_end(), 1);
  posix_spawn_file_actions_adddup2(&actions, err.write_end(), 2);
  pid_t pid = -1;
  const int rc = ::posix_spawnp(&pid, argv_p[0], &actions, nullptr, argv_p.data(), env_p.data());
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held a write end, its read end would never report end of file.
  out.close_write();
  err.close_write();
  if (rc != 0) {
    result.spawn_errno = rc;
    return result;
  }

  const auto deadline = std::chrono::steady_clock::now() + limit;
  // Both streams are polled together, because a child that fills one pipe while the parent waits
  // on the other would block.
  pollfd fds[2] = {{out.read_end(), POLLIN, 0}, {err.read_end(), POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open_streams = 2;
  char buffer[4096];
  while (open_streams > 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Tested before poll, which takes a negative timeout as waiting without limit.
    if (left.count() <= 0) {
      result.timed_out = true;
      break;
    }
    const int n = ::poll(fds, 2, static_cast<int>(left.count()));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      // A hang-up may come without POLLIN; the read is still needed, since its 0 marks the end of
      // the stream.
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        // poll skips negative descriptors, so the finished stream stays in the array without
        // waking the loop.
        fds[i].fd = -1;
        --open_streams;
      }
    }
  }
  int status = 0;
  bool reaped = false;
  // The streams may close before the program ends; it still gets only what
  // is left of its time.
  while (!result.timed_out) {
    // WNOHANG returns at once, so the deadline can be tested between the short sleeps.
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      reaped = true;
      break;
    }
    // Without an exit status there is no success to report.
    if (done < 0 && errno != EINTR) return result;
    if (std::chrono::steady_clock::now() >= deadline) {
      result.timed_out = true;
      break;
    }
    ::usleep(2000);
  }
  if (result.timed_out) {
    ::kill(pid, SIGKILL);
    // SIGKILL cannot be ignored, so this wait ends soon, and it leaves no zombie behind.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  // After a timeout or a death by signal exit_code keeps its -1.
  if (reaped && WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  return result;
}

}  // namespace pw::services
