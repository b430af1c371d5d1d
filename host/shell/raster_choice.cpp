/*
 * A directory scan decides whether an environment variable gets set, and a value already present
 * skips the scan.
 */
#include "shell/raster_choice.hpp"

#include <cstdlib>
#include <string_view>
#include <system_error>

namespace pw::shell {

namespace {
constexpr const char* kCpuPainting = "WEBKIT_SKIA_ENABLE_CPU_RENDERING";
}

bool has_render_node(const std::filesystem::path& dri) {
  std::error_code error;
  // The error_code overloads don't throw, so a missing or unreadable directory just ends the loop
  // and counts as no render node.
  for (std::filesystem::directory_iterator it(dri, error), end; !error && it != end; it.increment(error))
    if (std::string_view(it->path().filename().native()).starts_with("renderD")) return true;
  return false;
}

void choose_raster(const std::filesystem::path& dri) {
  if (std::getenv(kCpuPainting) != nullptr) return;  // the user's own choice stands
  if (!has_render_node(dri)) ::setenv(kCpuPainting, "1", 0);
}

}  // namespace pw::shell
