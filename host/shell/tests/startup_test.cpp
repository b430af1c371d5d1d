/*
 * Tests the start-up path at two levels: the thread helper is called directly in this process, and
 * the real executable is spawned to see how a failed start looks from outside. The spawned run
 * gets an environment built for it, has both output streams captured through pipes and is reaped
 * before its exit code is read. Each failing case must leave one line on standard error and
 * nothing on standard output.
 */
#include "startup.hpp"

#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

extern char** environ;

namespace {

TEST(StartupThread, BuildsOnAnEightMebibyteStackAndReportsFailures) {
  std::size_t stack = 0;
  // The body measures the thread it runs on, so pthread_self names the start-up thread here.
  // Writing to the captured local is sound because the helper joins before it returns.
  auto built = pw::build_on_startup_thread([&] {
    pthread_attr_t attr;
    pthread_getattr_np(pthread_self(), &attr);
    pthread_attr_getstacksize(&attr, &stack);
    pthread_attr_destroy(&attr);
    return pw::config::app_context(pw::config::EmbeddedFiles{});
  });
  ASSERT_TRUE(built.context.has_value());
  EXPECT_EQ(built.context->product_name, "platewise-desk");
  EXPECT_GE(stack, pw::kStartupStackBytes);

  // The return type is spelled out because a body that only throws would be deduced as void, which
  // does not convert to the expected function type.
  auto failed = pw::build_on_startup_thread([]() -> pw::config::AppContext {
    throw std::runtime_error("out of\nmemory");
  });
  EXPECT_FALSE(failed.context.has_value());
  // The line break inside the message has become a space.
  EXPECT_EQ(failed.failure, "out of memory");
}

struct DeskRun {
  int exit_code = -1;
  std::string out, err;
};

// Runs the real executable with `extra` added to the environment and no display.
DeskRun run_desk(const std::vector<std::string>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    // Inherited display settings are dropped so the result does not depend on the machine; a case
    // that wants one passes it in `extra`.
    if (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("WAYLAND_DISPLAY=", 0) == 0) continue;
    env.push_back(entry);
  }
  const auto home = std::filesystem::temp_directory_path() / ("pw-startup-" + std::to_string(getpid()));
  std::filesystem::create_directories(home);
  env.push_back("HOME=" + home.string());
  env.push_back("XDG_DATA_HOME=" + (home / "data").string());
  env.push_back("XDG_CACHE_HOME=" + (home / "cache").string());
  env.insert(env.end(), extra.begin(), extra.end());
  std::vector<char*> envp;
  // These pointers refer into the strings of `env`, so that vector must not change until the spawn
  // is done. The null pointer marks the end of the array.
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  int out[2], err[2];
  EXPECT_EQ(pipe(out), 0);
  EXPECT_EQ(pipe(err), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, err[0]);
  std::string exe = PW_DESK_EXECUTABLE;
  char* argv[] = {exe.data(), nullptr};
  pid_t pid = 0;
  DeskRun run;
  if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, envp.data()) != 0) return run;
  posix_spawn_file_actions_destroy(&actions);
  // The parent has to give up its write ends: a pipe reports end of file only when no writer is
  // left, and the reads below would otherwise wait forever.
  close(out[1]);
  close(err[1]);
  auto drain = [](int fd) {
    std::string s;
    char buf[4096];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) s.append(buf, static_cast<std::size_t>(n));
    close(fd);
    return s;
  };
  run.out = drain(out[0]);
  run.err = drain(err[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by a signal has no exit code and is reported as -1, which cannot be mistaken
  // for 101.
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::filesystem::remove_all(home);
  return run;
}

// The first case fails while the context is built, before the display is tried. The second gets
// past that step and fails when the window runtime starts.
TEST(StartupFailures, EndWithOneLineOnStandardErrorAndExitCode101) {
  struct Case {
    std::vector<std::string> env;
    std::string says;
  } cases[] = {
      {{"PLATEWISE_FAIL_CONTEXT=1", "DISPLAY=:0"}, "the generated application context failed during its creation"},
      {{}, "error while running the application"},  // no display to open the window on
  };
  for (const auto& c : cases) {
    const DeskRun run = run_desk(c.env);
    EXPECT_EQ(run.exit_code, 101) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    ASSERT_FALSE(run.err.empty());
    EXPECT_EQ(run.err.back(), '\n');
    // The first line break is also the last character, so there is exactly one line.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "more than one line: " << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
}

}  // namespace
