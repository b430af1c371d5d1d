#pragma once
// Switches that make the stand-in fail on purpose, so the interface's failure
// paths can be exercised: answer status 500, answer late, or stop listening
// for a while (refused connections). Each applies to one area or to all.

#include "registry_tables.hpp"

#include <array>
#include <mutex>
#include <optional>
#include <string>

namespace standin {

enum class Area { registry = 0, store = 1, downloads = 2 };

// The area a request path belongs to, or nothing for other paths.
std::optional<Area> area_of(const std::string& path);

struct AreaSwitches {
  bool fail = false;
  int delay_ms = 0;
};

// How downloads are sent: without a content-length (chunked), cut short
// after half the announced length, or trickled out in 64 KiB pieces with a
// pause after each.
struct DownloadShape {
  bool no_length = false;
  bool cut_short = false;
  int trickle_ms = 0;
};

class TestSwitches {
 public:
  // Applies {"status500": scope, "delay": {"scope": scope, "ms": n}} where a
  // scope is "all", "registry", "store", "downloads" or "none" (status500
  // only: clears it everywhere), and {"download": {"noLength": bool,
  // "cutShort": bool, "trickleMs": n}} (all three replaced together).
  // Members left out keep their state.
  std::optional<Refusal> apply(const Json& body);
  void reset();
  AreaSwitches for_area(Area area) const;
  DownloadShape download_shape() const;
  Json describe() const;

 private:
  mutable std::mutex mutex_;
  std::array<AreaSwitches, 3> areas_{};
  DownloadShape download_{};
};

}  // namespace standin
