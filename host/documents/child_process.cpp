/*
 * Starts a program with its two output streams on pipes, collects what it writes and reports how
 * it ended, all on the calling thread. run_child first drains both pipes until they close, then
 * polls for the exit status, with one deadline over both phases. Small owner types close the
 * descriptors, free the spawn settings and kill a child that is still running, so an early return
 * needs no cleanup of its own. The guard must be told once the child has been reaped.
 */
#include "documents/child_process.hpp"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace pw::documents {

namespace {

// Sole owner of a descriptor, with -1 for none. A move leaves -1 behind, so the same number is not
// closed twice; by then it could belong to another open file.
class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  Fd(Fd&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
  Fd& operator=(Fd&& o) noexcept {
    if (this != &o) {
      reset();
      fd_ = std::exchange(o.fd_, -1);
    }
    return *this;
  }
  ~Fd() { reset(); }
  int get() const { return fd_; }
  void reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

struct Pipe {
  Fd read;
  Fd write;
};

// On failure p is unchanged and errno still holds the reason, which run_child reads.
bool make_pipe(Pipe& p) {
  int fds[2];
  // Close-on-exec, so a child started by another thread at the same time
  // does not keep our ends open.
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  p.read = Fd(fds[0]);
  p.write = Fd(fds[1]);
  return true;
}

// Pairs each init with its destroy. Copying is barred because two owners would destroy the same
// settings twice.
class SpawnSetup {
 public:
  SpawnSetup() {
    ::posix_spawn_file_actions_init(&actions_);
    ::posix_spawnattr_init(&attr_);
  }
  ~SpawnSetup() {
    ::posix_spawn_file_actions_destroy(&actions_);
    ::posix_spawnattr_destroy(&attr_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attr_;
};

// Kills and reaps the child unless it has been reaped already, so no path
// out of run_child leaves a process behind.
class ChildGuard {
 public:
  explicit ChildGuard(pid_t pid) : pid_(pid) {}
  ~ChildGuard() {
    if (pid_ > 0) {
      ::kill(-pid_, SIGKILL);  // its own process group, which holds only it
      ::kill(pid_, SIGKILL);
      int status = 0;
      // A signal can interrupt the wait, so it is repeated; giving up there would leave a zombie.
      while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
    }
  }
  ChildGuard(const ChildGuard&) = delete;
  ChildGuard& operator=(const ChildGuard&) = delete;
  pid_t pid() const { return pid_; }
  // Once reaped, the process number may be given to a new process, and a later kill could hit that
  // one.
  void reaped() { pid_ = -1; }

 private:
  pid_t pid_;
};

// Keeps the first limit bytes and drops the rest: with a limit of 10 and 8 bytes held, a chunk of
// 5 adds 2.
void append_limited(std::string& to, const char* data, std::size_t n, std::size_t limit) {
  if (to.size() >= limit) return;
  to.append(data, std::min(n, limit - to.size()));
}

}  // namespace

ChildOutcome run_child(const ChildRequest& request) {
  ChildOutcome outcome;
  Pipe out;
  Pipe err;
  if (!make_pipe(out) || !make_pipe(err)) {
    outcome.failure = std::string("cannot make a pipe: ") + std::strerror(errno);
    return outcome;
  }

  SpawnSetup setup;
  // The child carries these out in the order they are added, so the pipes must be copied onto 1
  // and 2 before everything from 3 up is closed. The copies do not inherit close-on-exec and so
  // survive into the program.
  auto* actions = &setup.actions_;
  ::posix_spawn_file_actions_addopen(actions, 0, "/dev/null", O_RDONLY, 0);
  ::posix_spawn_file_actions_adddup2(actions, out.write.get(), 1);
  ::posix_spawn_file_actions_adddup2(actions, err.write.get(), 2);
  // Descriptors another part of the process opened without close-on-exec
  // stay out of the child.
  ::posix_spawn_file_actions_addclosefrom_np(actions, 3);
  if (!request.working_dir.empty())
    ::posix_spawn_file_actions_addchdir_np(actions, request.working_dir.c_str());

  // Blocked and ignored signals pass through exec, so the child gets an empty mask and default
  // handling whatever this thread has set. Process group 0 makes the child leader of a new group
  // with its own number, which lets the guard kill by group.
  sigset_t none;
  sigemptyset(&none);
  sigset_t all;
  sigfillset(&all);
  ::posix_spawnattr_setsigmask(&setup.attr_, &none);
  ::posix_spawnattr_setsigdefault(&setup.attr_, &all);
  ::posix_spawnattr_setpgroup(&setup.attr_, 0);
  ::posix_spawnattr_setflags(&setup.attr_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

  const std::string program = request.program.string();
  std::vector<std::string> args_store;
  args_store.reserve(request.args.size() + 1);
  args_store.push_back(program);
  args_store.insert(args_store.end(), request.args.begin(), request.args.end());
  std::vector<char*> argv;
  // The pointers are taken only after the list is complete, since growing or changing it could
  // move the characters they point to.
  for (auto& a : args_store) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env_store = request.env;
  std::vector<char*> envp;
  for (auto& e : env_store) envp.push_back(e.data());
  envp.push_back(nullptr);

  pid_t pid = -1;
  const int rc = ::posix_spawn(&pid, program.c_str(), actions, &setup.attr_, argv.data(), envp.data());
  if (rc != 0) {
    // posix_spawn returns its error number, so the text comes from rc and not from errno.
    outcome.failure = std::string("cannot start ") + program + ": " + std::strerror(rc);
    return outcome;
  }
  ChildGuard child(pid);
  // While this process holds a write end, the matching read end never reports end of file and the
  // loop would run to the deadline.
  out.write.reset();
  err.write.reset();

  const auto deadline = std::chrono::steady_clock::now() + request.time_limit;
  bool out_open = true;
  bool err_open = true;
  char buf[65536];
  int status = 0;
  for (;;) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) {
      outcome.end = ChildOutcome::End::TimedOut;
      return outcome;  // the guard kills and reaps it
    }
    // The cast rounds down, so 0.4 ms left would become a wait of 0 and a busy loop; adding 1
    // makes it 1 ms.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count() + 1;
    if (out_open || err_open) {
      pollfd fds[2];
      nfds_t n = 0;
      if (out_open) fds[n++] = pollfd{out.read.get(), POLLIN, 0};
      if (err_open) fds[n++] = pollfd{err.read.get(), POLLIN, 0};
      const int ready = ::poll(fds, n, static_cast<int>(std::min<long long>(left, 1000)));
      if (ready < 0 && errno != EINTR) {
        outcome.failure = std::string("cannot wait for ") + program + ": " + std::strerror(errno);
        return outcome;
      }
      // After a timeout or an interrupted poll there is nothing to read, and revents is not looked
      // at.
      for (nfds_t i = 0; i < n && ready > 0; ++i) {
        if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        const bool is_out = fds[i].fd == out.read.get();
        // One read per ready stream does not block; whatever is left over makes the next poll
        // return at once. Reading goes on past the output limit, or the child would stall on a
        // full pipe.
        const ssize_t got = ::read(fds[i].fd, buf, sizeof buf);
        if (got > 0) {
          append_limited(is_out ? outcome.out : outcome.err, buf, static_cast<std::size_t>(got), request.output_limit);
        } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
          (is_out ? out_open : err_open) = false;
        }
      }
      // The exit status is not asked for while a stream is open, so output still in a pipe when
      // the child ends is kept.
      continue;
    }
    // Both streams are closed: the child is ending.
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    // WNOHANG gives 0 while the child still runs; the loop then sleeps up to 2 ms and checks the
    // deadline again.
    if (done == pid) break;
    if (done < 0 && errno != EINTR) {
      outcome.failure = std::string("cannot wait for ") + program + ": " + std::strerror(errno);
      child.reaped();
      return outcome;
    }
    ::poll(nullptr, 0, static_cast<int>(std::min<long long>(left, 2)));
  }
  child.reaped();
  if (WIFEXITED(status)) {
    outcome.end = ChildOutcome::End::Exited;
    outcome.code = WEXITSTATUS(status);
  } else {
    outcome.end = ChildOutcome::End::Signalled;
    outcome.code = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  }
  return outcome;
}

}  // namespace pw::documents
