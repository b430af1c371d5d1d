#pragma once
// The thread that runs the GLib main loop owns the window and the web view.
// Work from any other thread reaches it through here.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace pw::shell {

class MainThread {
 public:
  // Constructed on the thread that will run the main loop.
  MainThread();
  bool is_current() const { return std::this_thread::get_id() == owner_; }

  // Queues a task for the main loop; returns at once.
  void post(std::function<void()> task) const;

  // Runs a task on the main loop and returns when it has run (at once when
  // already on the main thread). Answers false without running it once the
  // loop has stopped, so a worker never waits for a loop that is gone.
  bool run(const std::function<void()>& task) const;

  // The main loop has ended: releases every waiting `run`.
  void stop();

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    bool stopped = false;
  };
  std::thread::id owner_;
  std::shared_ptr<State> state_;
};

}  // namespace pw::shell
