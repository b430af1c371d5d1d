#include "shell/main_thread.hpp"

#include <glib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

namespace {

using pw::shell::MainThread;

// Spins the default main context until `done` or a time limit.
void iterate_until(const std::atomic<bool>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done && std::chrono::steady_clock::now() < end) g_main_context_iteration(nullptr, FALSE);
}

TEST(MainThread, WorkersRunTasksOnTheLoopAndWaitForThem) {
  MainThread main;
  std::atomic<bool> ran_on_main{false}, finished{false};
  bool answer = false;
  std::thread worker([&] {
    answer = main.run([&] { ran_on_main = main.is_current(); });
    finished = true;
  });
  iterate_until(finished);
  worker.join();
  EXPECT_TRUE(answer);
  EXPECT_TRUE(ran_on_main);

  // On the main thread itself a task runs at once.
  bool inline_ran = false;
  EXPECT_TRUE(main.run([&] { inline_ran = true; }));
  EXPECT_TRUE(inline_ran);
}

TEST(MainThread, StoppingReleasesWaitingWorkersWithoutRunningTheirTasks) {
  MainThread main;
  std::atomic<bool> task_ran{false}, finished{false};
  bool answer = true;
  std::thread worker([&] {
    answer = main.run([&] { task_ran = true; });
    finished = true;
  });
  // The loop never runs again, as after the window closed.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  main.stop();
  worker.join();
  EXPECT_FALSE(answer);
  EXPECT_TRUE(finished);
  // The queued task must not run later either.
  std::atomic<bool> never{false};
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
  while (std::chrono::steady_clock::now() < end) g_main_context_iteration(nullptr, FALSE);
  EXPECT_FALSE(task_ran);
  std::thread late([&] { never = main.run([] {}); });
  late.join();
  EXPECT_FALSE(never);
}

}  // namespace
