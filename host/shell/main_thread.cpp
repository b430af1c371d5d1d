#include "shell/main_thread.hpp"

#include <glib.h>

namespace pw::shell {

namespace {

gboolean run_task(gpointer data) {
  (*static_cast<std::function<void()>*>(data))();
  return G_SOURCE_REMOVE;
}

void free_task(gpointer data) { delete static_cast<std::function<void()>*>(data); }

}  // namespace

MainThread::MainThread() : owner_(std::this_thread::get_id()), state_(std::make_shared<State>()) {}

void MainThread::post(std::function<void()> task) const {
  GSource* source = g_idle_source_new();
  g_source_set_priority(source, G_PRIORITY_DEFAULT);
  g_source_set_callback(source, run_task, new std::function<void()>(std::move(task)), free_task);
  g_source_attach(source, g_main_context_default());
  g_source_unref(source);
}

bool MainThread::run(const std::function<void()>& task) const {
  if (is_current()) {
    task();
    return true;
  }
  auto state = state_;
  auto done = std::make_shared<bool>(false);
  {
    std::lock_guard lock(state->mutex);
    if (state->stopped) return false;
  }
  // The task is only borrowed: this thread waits until it has run or the
  // loop is gone, and a task that has not started by then never starts.
  auto started = std::make_shared<bool>(false);
  post([state, done, started, &task] {
    {
      std::lock_guard lock(state->mutex);
      if (state->stopped) return;
      *started = true;
    }
    task();
    std::lock_guard lock(state->mutex);
    *done = true;
    state->changed.notify_all();
  });
  std::unique_lock lock(state->mutex);
  state->changed.wait(lock, [&] { return *done || (state->stopped && !*started); });
  return *done;
}

void MainThread::stop() {
  std::lock_guard lock(state_->mutex);
  state_->stopped = true;
  state_->changed.notify_all();
}

}  // namespace pw::shell
