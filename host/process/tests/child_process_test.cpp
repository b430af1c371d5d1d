// The child runner with real programs (/bin/sh), once with each way of
// watching for the exit: every way a child can end is reported as it ended,
// no child is left running or unreaped, and no descriptor is left open.
#include "process/child_process.hpp"
#include "process/stop_signal.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <sys/resource.h>

namespace pw::process {
// Kept in the enum's own namespace because GoogleTest finds it by argument-dependent lookup. Its
// text also becomes the suffix of each test's name through the instantiation at the end, so both
// words must stay plain letters, digits or underscores, and differ.
void PrintTo(ExitWatch watch, std::ostream* os) { *os << (watch == ExitWatch::Pidfd ? "pidfd" : "polling"); }
}  // namespace pw::process

namespace {

using namespace pw::process;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using End = ChildOutcome::End;

// The script travels as one argument after -c, so $$ in it is the pid of the runner's direct
// child, and a later exec keeps that pid. The 10 s default only bounds a run that hangs.
ChildRequest shell(const std::string& script, std::chrono::milliseconds limit = 10s) {
  ChildRequest r;
  r.program = "/bin/sh";
  r.args = {"-c", script};
  r.time_limit = limit;
  return r;
}

// The count also takes in the "." and ".." entries and the descriptor opendir itself holds, so it
// is useful only for comparing two calls, where these cancel out.
int open_descriptors() {
  int n = 0;
  if (DIR* d = ::opendir("/proc/self/fd")) {
    while (::readdir(d)) ++n;
    ::closedir(d);
  }
  return n;
}

// Running, as opposed to ended (a zombie) or gone.
bool running(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  // The program's name stands in parentheses and may itself hold spaces or a ')', so the last ')'
  // is the one to count from. In "123 (sh) S 1" it is at index 7 and the state letter at 9.
  const auto close = line.rfind(')');
  const char state = close + 2 < line.size() ? line[close + 2] : 'X';
  return state != 'Z' && state != 'X';
}

// Polls /proc because the pid may be a grandchild's, which waitpid cannot wait for, and a killed
// process may take a moment to go.
bool ends_within(pid_t pid, std::chrono::milliseconds limit) {
  const auto until = Clock::now() + limit;
  while (running(pid)) {
    if (Clock::now() > until) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

bool no_child_left() {
  int status = 0;
  // With WNOHANG, waitpid answers 0 while a child still runs and a pid for one that was left as a
  // zombie; just the failure with ECHILD proves that neither exists.
  return ::waitpid(-1, &status, WNOHANG) < 0 && errno == ECHILD;
}

class Runner : public ::testing::TestWithParam<ExitWatch> {
 protected:
  ChildOutcome run(const ChildRequest& r) { return run_child(r, GetParam()); }
};

// Each script first prints the pid that must have ended once the runner
// answers: the child's own, or the grandchild's.
struct EndCase {
  const char* what;
  const char* script;
  std::chrono::milliseconds limit;
  End end;
  // Exit status or signal number; 0 for a run stopped at its limit.
  int code;
  const char* out;  // after the pid's line
  const char* err;
  // The shortest time the run may take, which catches a runner that answers as soon as the streams
  // close instead of waiting for the exit.
  std::chrono::milliseconds at_least;
};

// In the last case the shell exits 0 at once, but its background sleep inherited both streams.
// They stay open, so the run lasts until 300 ms and counts as TimedOut with code 0, not as Exited.
const EndCase kEnds[] = {
    {"an exit code and both streams", "echo $$; echo out; echo err >&2; exit 7", 10s, End::Exited, 7, "out\n", "err\n", 0ms},
    {"a signal", "echo $$; kill -KILL $$", 10s, End::Signalled, SIGKILL, "", "", 0ms},
    {"a stuck child is stopped at its limit", "echo $$; exec sleep 30", 300ms, End::TimedOut, 0, "", "", 300ms},
    {"streams closed early, the exit is still waited for", "echo $$; exec >&- 2>&-; sleep 0.3; exit 3", 10s,
     End::Exited, 3, "", "", 300ms},
    {"streams closed early, still stopped at the limit", "echo $$; exec >&- 2>&-; exec sleep 30", 300ms,
     End::TimedOut, 0, "", "", 300ms},
    {"a grandchild holding the streams open is stopped at the limit", "sleep 30 & echo $!; exit 0", 300ms,
     End::TimedOut, 0, "", "", 300ms},
};

TEST_P(Runner, EveryEndIsReportedAndLeavesNothingBehind) {
  // Taken before the first run, so a descriptor lost by one case shows up at that case's own
  // check.
  const int descriptors = open_descriptors();
  for (const auto& c : kEnds) {
    SCOPED_TRACE(c.what);
    const auto start = Clock::now();
    const auto o = run(shell(c.script, c.limit));
    const auto took = Clock::now() - start;
    EXPECT_EQ(o.end, c.end);
    EXPECT_EQ(o.code, c.code);
    const auto newline = o.out.find('\n');
    // Must stop the test here: without a newline there is no pid to cut out, and std::stoi below
    // throws on text that is not a number.
    ASSERT_NE(newline, std::string::npos) << o.out;
    EXPECT_EQ(o.out.substr(newline + 1), c.out);
    EXPECT_EQ(o.err, c.err);
    EXPECT_GE(took, c.at_least);
    // A busy machine may be slow to kill and reap, but never by seconds.
    EXPECT_LT(took, c.limit + 3s);
    EXPECT_TRUE(ends_within(std::stoi(o.out.substr(0, newline)), 2s));
    EXPECT_TRUE(no_child_left());
    EXPECT_EQ(open_descriptors(), descriptors);
  }
}

TEST_P(Runner, OutputPastTheLimitIsReadAndDropped) {
  // Both amounts are far more than a pipe holds by default. If reading ended at the limit, head
  // would block or fail on its write, and the run would not exit with 0.
  ChildRequest r = shell("head -c 1000000 /dev/zero; head -c 300000 /dev/zero >&2");
  r.output_limit = 1000;
  const auto o = run(r);
  EXPECT_TRUE(o.exited_with(0));
  EXPECT_EQ(o.out, std::string(1000, '\0'));
  EXPECT_EQ(o.err.size(), 1000u);
}

TEST_P(Runner, TheChildStartsWithNothingOfTheHostsButWhatItIsGiven) {
  // A descriptor opened without close-on-exec, a signal blocked and one ignored.
  const int leaked = ::open("/dev/null", O_RDONLY);
  // Numbers 0 to 2 exist in the child anyway, so a leak could not be told apart there.
  ASSERT_GE(leaked, 3);
  sigset_t term, saved_mask;
  sigemptyset(&term);
  sigaddset(&term, SIGTERM);
  // The mask belongs to the calling thread and is inherited by what it starts; an ignored signal
  // likewise stays ignored across exec, unlike one with a handler.
  ASSERT_EQ(pthread_sigmask(SIG_BLOCK, &term, &saved_mask), 0);
  struct sigaction ignore {}, saved_int {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ASSERT_EQ(sigaction(SIGINT, &ignore, &saved_int), 0);

  // The expected output is "read 1", as read fails at end of file, then the pid and field 5 of its
  // stat line, the process group, such as "4242 4242". A leaked descriptor would put an extra line
  // between them and break the comparison.
  const auto own = run(shell("read x; echo \"read $?\"; test -e /proc/$$/fd/" + std::to_string(leaked) +
                             " && echo leaked; echo $$ $(cut -d' ' -f5 /proc/$$/stat)"));
  // Were SIGTERM still blocked, it would stay pending and the shell would reach exit 0, giving
  // Exited.
  const auto blocked = run(shell("kill -TERM $$; exit 0"));
  const auto ignored = run(shell("kill -INT $$; exit 0"));

  // Restored before the first assertion that can leave the test, so later tests do not inherit
  // these settings.
  sigaction(SIGINT, &saved_int, nullptr);
  pthread_sigmask(SIG_SETMASK, &saved_mask, nullptr);
  ::close(leaked);

  ASSERT_TRUE(own.exited_with(0)) << own.err;
  // Standard input is at its end at once; the pid names its own process group.
  const auto pids = own.out.substr(own.out.find('\n') + 1);
  EXPECT_EQ(own.out.substr(0, own.out.find('\n')), "read 1");
  EXPECT_EQ(pids.substr(0, pids.find(' ')) + "\n", pids.substr(pids.find(' ') + 1));
  EXPECT_EQ(blocked.end, End::Signalled);
  EXPECT_EQ(blocked.code, SIGTERM);
  EXPECT_EQ(ignored.end, End::Signalled);
  EXPECT_EQ(ignored.code, SIGINT);
}

TEST_P(Runner, TheEnvironmentIsTheOneGivenOrTheHosts) {
  ASSERT_EQ(::setenv("PW_RUNNER_TEST", "host's", 1), 0);
  // An empty first field shows that the given list replaces the host's environment and is not
  // merged into it.
  ChildRequest given = shell("echo \"$PW_RUNNER_TEST|$ONLY|$(pwd)\"");
  given.env = std::vector<std::string>{"ONLY=this"};
  given.working_dir = "/tmp";
  const auto with_given = run(given);
  const auto inherited = run(shell("echo \"$PW_RUNNER_TEST|$ONLY\""));
  ::unsetenv("PW_RUNNER_TEST");
  EXPECT_EQ(with_given.out, "|this|/tmp\n");
  EXPECT_EQ(inherited.out, "host's|\n");
}

TEST_P(Runner, TheChildRunsWithinItsMemoryLimitAndTheHostKeepsItsOwn) {
  rlimit host_before{};
  ASSERT_EQ(::getrlimit(RLIMIT_AS, &host_before), 0);
  // The limit lands a moment after the program starts (posix_spawn has no
  // step for it), so the child waits to see it rather than reading once.
  ChildRequest limited = shell("until [ \"$(ulimit -v)\" = 262144 ]; do :; done; ulimit -v", 5s);
  // 256 MiB is 268435456 bytes, which ulimit -v reports as 262144 KiB. If the limit never arrived,
  // the loop would spin until the 5 s time limit and the output would be empty.
  limited.memory_limit = std::size_t{256} * 1024 * 1024;
  EXPECT_EQ(run(limited).out, "262144\n");  // in KiB
  rlimit host_after{};
  ASSERT_EQ(::getrlimit(RLIMIT_AS, &host_after), 0);
  EXPECT_EQ(host_after.rlim_cur, host_before.rlim_cur);
  EXPECT_EQ(run(shell("ulimit -v")).out, host_before.rlim_cur == RLIM_INFINITY ? "unlimited\n" : std::to_string(host_before.rlim_cur / 1024) + "\n");
}

TEST_P(Runner, AStopSignalEndsTheChildAtOnceOrKeepsItFromStarting) {
  auto stop = std::make_shared<pw::process::StopSignal>();
  ChildRequest stuck = shell("echo $$; exec sleep 30");
  stuck.stop = stop;
  std::thread stopper([stop] {
    // Leaves the shell time to print its pid, which is read from the output below.
    std::this_thread::sleep_for(200ms);
    stop->stop();
  });
  const auto started = Clock::now();
  const auto outcome = run(stuck);
  stopper.join();
  EXPECT_EQ(outcome.end, End::Stopped);
  // Well under both the 10 s limit and the 30 s sleep, so neither can be what ended the run.
  EXPECT_LT(Clock::now() - started, 5s);
  ASSERT_FALSE(outcome.out.empty());
  EXPECT_TRUE(ends_within(std::stoi(outcome.out), 2s));
  EXPECT_TRUE(no_child_left());

  ChildRequest never = shell("echo started");
  // Nothing resets a StopSignal, so the one fired above is enough to keep this child from
  // starting.
  never.stop = stop;  // already stopped
  const auto skipped = run(never);
  EXPECT_EQ(skipped.end, End::Stopped);
  EXPECT_EQ(skipped.out, "");
}

TEST_P(Runner, AProgramThatCannotStartSaysWhy) {
  ChildRequest by_path;
  by_path.program = "/nonexistent/typst";
  ChildRequest by_name;
  by_name.program = "pw-no-such-program";
  by_name.search_path = true;
  // Borrowed for its arguments alone; the program becomes a directory, which exists but cannot be
  // executed, hence EACCES and not ENOENT.
  ChildRequest not_a_program = shell("");
  not_a_program.program = "/tmp";
  const struct {
    ChildRequest request;
    int error;
    const char* failure;
  } cases[] = {
      {by_path, ENOENT, "cannot start /nonexistent/typst: No such file or directory"},
      {by_name, ENOENT, "cannot start pw-no-such-program: No such file or directory"},
      {not_a_program, EACCES, "cannot start /tmp: Permission denied"},
  };
  for (const auto& c : cases) {
    const auto o = run(c.request);
    EXPECT_EQ(o.end, End::NotStarted) << c.failure;
    EXPECT_EQ(o.error, c.error) << c.failure;
    EXPECT_EQ(o.failure, c.failure);
  }
}

TEST_P(Runner, AnExitTheSystemReapedIsNotSeenNotSucceeded) {
  // With SIGCHLD ignored the system reaps the child and its status is lost.
  struct sigaction ignore {}, saved {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ASSERT_EQ(sigaction(SIGCHLD, &ignore, &saved), 0);
  const auto quick = run(shell("exit 0"));
  // The first child may be gone before the runner looks for its exit, while this one is still
  // running then; both must end the same way.
  const auto slow = run(shell("sleep 0.1; exit 0"));
  // Put back before the checks, since later tests need the exit statuses of their children.
  sigaction(SIGCHLD, &saved, nullptr);
  for (const auto& o : {quick, slow}) {
    EXPECT_EQ(o.end, End::NotSeen);
    EXPECT_EQ(o.failure, "cannot wait for /bin/sh: No child processes");
  }
}

INSTANTIATE_TEST_SUITE_P(EachExitWatch, Runner, ::testing::Values(ExitWatch::Pidfd, ExitWatch::Polling),
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

}  // namespace
