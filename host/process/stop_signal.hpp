#pragma once
// Stops a running child from another thread: once `stop` is called, a child
// run with this signal is killed (or never started) and reported Stopped.

#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

#include "process/unique_fd.hpp"

namespace pw::process {

class StopSignal {
 public:
  StopSignal() : fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
  StopSignal(const StopSignal&) = delete;
  StopSignal& operator=(const StopSignal&) = delete;

  void stop() {
    stopped_ = true;
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(fd_.get(), &one, sizeof one);
  }
  bool stopped() const { return stopped_; }
  // Readable once stopped; -1 when no descriptor could be made (the runner
  // then looks at `stopped` between its waits).
  int fd() const { return fd_.get(); }

 private:
  UniqueFd fd_;
  std::atomic<bool> stopped_{false};
};

}  // namespace pw::process
