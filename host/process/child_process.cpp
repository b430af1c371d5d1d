#include "process/child_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>

#include "process/stop_signal.hpp"
#include "process/unique_fd.hpp"

extern char** environ;

namespace pw::process {

namespace {

using Clock = std::chrono::steady_clock;

struct Pipe {
  UniqueFd read;
  UniqueFd write;
};

// Answers 0, or the errno of the failure.
int make_pipe(Pipe& p) {
  int fds[2];
  // Close-on-exec, so a child started by another thread at the same time
  // does not keep our ends open.
  if (::pipe2(fds, O_CLOEXEC) != 0) return errno;
  p.read = UniqueFd(fds[0]);
  p.write = UniqueFd(fds[1]);
  return 0;
}

class SpawnSetup {
 public:
  SpawnSetup() {
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawnattr_init(&attr);
  }
  ~SpawnSetup() {
    ::posix_spawn_file_actions_destroy(&actions);
    ::posix_spawnattr_destroy(&attr);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
};

// Kills the child's process group and the child, then reaps it, unless it was
// reaped already: no way out of run_child leaves a process behind. The child
// stays unreaped (a zombie once it has ended) until it is reaped here, so its
// pid, which is also its process group's id, cannot be taken by another
// process before the group is killed.
class ChildGuard {
 public:
  explicit ChildGuard(pid_t pid) : pid_(pid) {}
  ~ChildGuard() {
    if (pid_ <= 0) return;
    ::kill(-pid_, SIGKILL);
    ::kill(pid_, SIGKILL);
    int status = 0;
    reap(status);
  }
  ChildGuard(const ChildGuard&) = delete;
  ChildGuard& operator=(const ChildGuard&) = delete;

  // Waits for the child; answers 0 with its status, or the errno.
  int reap(int& status) {
    const pid_t pid = std::exchange(pid_, -1);
    while (::waitpid(pid, &status, 0) < 0)
      if (errno != EINTR) return errno;
    return 0;
  }
  // Someone else reaped it: its pid may already name another process.
  void forget() { pid_ = -1; }

 private:
  pid_t pid_;
};

void append_limited(std::string& to, const char* data, std::size_t n, std::size_t limit) {
  if (to.size() >= limit) return;
  to.append(data, std::min(n, limit - to.size()));
}

ChildOutcome failed(ChildOutcome outcome, ChildOutcome::End end, int error, const std::string& what) {
  outcome.end = end;
  outcome.error = error;
  outcome.failure = what + ": " + std::strerror(error);
  return outcome;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> out;
  out.reserve(texts.size() + 1);
  for (auto& t : texts) out.push_back(t.data());
  out.push_back(nullptr);
  return out;
}

int milliseconds_until(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
}

}  // namespace

ChildOutcome run_child(const ChildRequest& request, ExitWatch watch) {
  ChildOutcome outcome;
  const std::string program = request.program.string();
  const auto stopped = [&request] { return request.stop && request.stop->stopped(); };
  if (stopped()) {
    outcome.end = ChildOutcome::End::Stopped;
    return outcome;
  }
  Pipe out;
  Pipe err;
  if (const int e = make_pipe(out)) return failed(std::move(outcome), ChildOutcome::End::NotStarted, e, "cannot make a pipe");
  if (const int e = make_pipe(err)) return failed(std::move(outcome), ChildOutcome::End::NotStarted, e, "cannot make a pipe");

  SpawnSetup setup;
  ::posix_spawn_file_actions_addopen(&setup.actions, 0, "/dev/null", O_RDONLY, 0);
  ::posix_spawn_file_actions_adddup2(&setup.actions, out.write.get(), 1);
  ::posix_spawn_file_actions_adddup2(&setup.actions, err.write.get(), 2);
  // Descriptors another part of the process opened without close-on-exec
  // stay out of the child.
  ::posix_spawn_file_actions_addclosefrom_np(&setup.actions, 3);
  if (!request.working_dir.empty())
    ::posix_spawn_file_actions_addchdir_np(&setup.actions, request.working_dir.c_str());

  sigset_t none;
  sigemptyset(&none);
  sigset_t all;
  sigfillset(&all);
  ::posix_spawnattr_setsigmask(&setup.attr, &none);
  ::posix_spawnattr_setsigdefault(&setup.attr, &all);
  ::posix_spawnattr_setpgroup(&setup.attr, 0);
  ::posix_spawnattr_setflags(&setup.attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

  std::vector<std::string> argv_store;
  argv_store.reserve(request.args.size() + 1);
  argv_store.push_back(program);
  argv_store.insert(argv_store.end(), request.args.begin(), request.args.end());
  auto argv = pointers(argv_store);
  std::vector<std::string> env_store = request.env.value_or(std::vector<std::string>{});
  auto envp = pointers(env_store);
  char** const env = request.env ? envp.data() : environ;

  pid_t pid = -1;
  const int rc = request.search_path
                     ? ::posix_spawnp(&pid, program.c_str(), &setup.actions, &setup.attr, argv.data(), env)
                     : ::posix_spawn(&pid, program.c_str(), &setup.actions, &setup.attr, argv.data(), env);
  if (rc != 0) return failed(std::move(outcome), ChildOutcome::End::NotStarted, rc, "cannot start " + program);
  ChildGuard child(pid);
  // Set at once after the start, before the program has done more than load
  // itself; a child whose limit cannot be set does not run on.
  if (request.memory_limit) {
    const rlimit limit{static_cast<rlim_t>(*request.memory_limit), static_cast<rlim_t>(*request.memory_limit)};
    if (::prlimit(pid, RLIMIT_AS, &limit, nullptr) != 0 && errno != ESRCH)
      return failed(std::move(outcome), ChildOutcome::End::NotStarted, errno, "cannot limit the memory of " + program);
  }
  out.write.reset();
  err.write.reset();
  const auto deadline = Clock::now() + request.time_limit;

  // Readable once the child has ended. Without it (a kernel before 5.3, or
  // no descriptor left) the exit is polled for.
  UniqueFd pidfd;
  if (watch == ExitWatch::Pidfd) pidfd = UniqueFd(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));

  bool out_open = true;
  bool err_open = true;
  bool ended = false;
  bool pidfd_ready = false;
  char buf[65536];
  for (;;) {
    // Both streams closed means the child is ending; without a pidfd its end
    // is looked for at once, then every 2 ms.
    const bool poll_exit = !ended && !pidfd && !out_open && !err_open;
    if (pidfd_ready || poll_exit) {
      pidfd_ready = false;
      // WNOWAIT leaves it a zombie until the guard or the end below reaps it.
      siginfo_t info{};
      if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0) {
        ended = info.si_pid == pid;
      } else if (errno != EINTR) {
        const int e = errno;
        child.forget();
        return failed(std::move(outcome), ChildOutcome::End::NotSeen, e, "cannot wait for " + program);
      }
    }
    if (ended && !out_open && !err_open) break;
    if (Clock::now() >= deadline) {
      outcome.end = ChildOutcome::End::TimedOut;
      return outcome;  // the guard kills and reaps it
    }
    if (stopped()) {
      outcome.end = ChildOutcome::End::Stopped;
      return outcome;  // the guard kills and reaps it
    }
    pollfd fds[4];
    nfds_t n = 0;
    int out_at = -1;
    int err_at = -1;
    int pidfd_at = -1;
    auto watch_fd = [&](int fd) {
      fds[n] = pollfd{fd, POLLIN, 0};
      return static_cast<int>(n++);
    };
    if (out_open) out_at = watch_fd(out.read.get());
    if (err_open) err_at = watch_fd(err.read.get());
    if (!ended && pidfd) pidfd_at = watch_fd(pidfd.get());
    const bool stop_fd = request.stop && request.stop->fd() >= 0;
    if (stop_fd) watch_fd(request.stop->fd());
    int wait_ms = poll_exit ? std::min(milliseconds_until(deadline), 2) : milliseconds_until(deadline);
    if (request.stop && !stop_fd) wait_ms = std::min(wait_ms, 20);
    const int ready = ::poll(fds, n, wait_ms);
    if (ready < 0) {
      if (errno == EINTR) continue;
      return failed(std::move(outcome), ChildOutcome::End::NotSeen, errno, "cannot wait for " + program);
    }
    for (const int at : {out_at, err_at}) {
      if (at < 0 || !(fds[at].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const bool is_out = at == out_at;
      const ssize_t got = ::read(fds[at].fd, buf, sizeof buf);
      if (got > 0) {
        append_limited(is_out ? outcome.out : outcome.err, buf, static_cast<std::size_t>(got), request.output_limit);
      } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
        (is_out ? out_open : err_open) = false;
      }
    }
    pidfd_ready = pidfd_at >= 0 && fds[pidfd_at].revents != 0;
  }

  int status = 0;
  if (const int e = child.reap(status))
    return failed(std::move(outcome), ChildOutcome::End::NotSeen, e, "cannot wait for " + program);
  if (WIFEXITED(status)) {
    outcome.end = ChildOutcome::End::Exited;
    outcome.code = WEXITSTATUS(status);
  } else {
    outcome.end = ChildOutcome::End::Signalled;
    outcome.code = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  }
  return outcome;
}

}  // namespace pw::process
