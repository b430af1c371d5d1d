#pragma once
// The live preview running per page and preview name. Starting a newer one
// stops the older, so a page that previews as the user types never has more
// than one engine working for the same preview.

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "process/stop_signal.hpp"

namespace pw::documents {

class PreviewStops {
 public:
  // The signal for a new preview under `key`; the one running under it, if
  // any, is stopped.
  std::shared_ptr<process::StopSignal> begin(const std::string& key) {
    auto signal = std::make_shared<process::StopSignal>();
    std::lock_guard lock(mutex_);
    auto& running = running_[key];
    if (running) running->stop();
    running = signal;
    return signal;
  }
  // The preview under `key` has ended; a newer one keeps its place.
  void end(const std::string& key, const std::shared_ptr<process::StopSignal>& signal) {
    std::lock_guard lock(mutex_);
    if (auto it = running_.find(key); it != running_.end() && it->second == signal) running_.erase(it);
  }

 private:
  std::mutex mutex_;
  std::map<std::string, std::shared_ptr<process::StopSignal>> running_;
};

}  // namespace pw::documents
