/*
 * Starts from the built-in defaults and lets environment variables replace them one at a time. A
 * limit that is no number or lies out of range is ignored and the default stays, so a mistyped
 * limit is not an error here. The time limit can also be put into words for messages.
 */
#include "documents/engine_settings.hpp"

#include "documents/engine_location.hpp"

#include <cmath>
#include <cstdlib>
#include <cstdio>

namespace pw::documents {

namespace {

std::string env_or(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : fallback;
}

std::size_t memory_limit_from_environment(std::size_t fallback) {
  const char* t = std::getenv("PLATEWISE_TYPST_MEMORY_MB");
  if (!t) return fallback;
  char* end = nullptr;
  // strtod also accepts "inf" and "nan", hence the finite test below; "512MB" leaves end on the M
  // and falls back.
  const double mib = std::strtod(t, &end);
  // Below 64 MiB the engine cannot start at all.
  if (end == t || *end != '\0' || !std::isfinite(mib) || mib < 64 || mib > 1024 * 1024) return fallback;
  return static_cast<std::size_t>(mib * 1024 * 1024);
}

}  // namespace

EngineSettings EngineSettings::from_environment() {
  EngineSettings s;
  s.program = locate_engine(this_process_engine_lookup());
  if (const char* t = std::getenv("PLATEWISE_TYPST_TIMEOUT")) {
    char* end = nullptr;
    const double seconds = std::strtod(t, &end);
    if (end != t && *end == '\0' && std::isfinite(seconds) && seconds > 0 && seconds <= 3600)
      s.time_limit = std::chrono::milliseconds(static_cast<long long>(std::llround(seconds * 1000)));
  }
  s.memory_limit = memory_limit_from_environment(s.memory_limit);
  const std::string home = env_or("HOME", "");
  if (!home.empty()) {
    s.user_font_dirs.push_back(std::filesystem::path(env_or("XDG_DATA_HOME", home + "/.local/share")) / "fonts");
    s.user_font_dirs.push_back(std::filesystem::path(home) / ".fonts");
  }
  for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH"})
    if (const char* v = std::getenv(name)) s.passed_env.push_back(std::string(name) + "=" + v);
  return s;
}

std::string describe_seconds(std::chrono::milliseconds limit) {
  const auto ms = limit.count();
  if (ms == 1000) return "1 second";
  if (ms % 1000 == 0) return std::to_string(ms / 1000) + " seconds";
  char buf[32];
  // 1500 ms prints as "1.500" and is trimmed to "1.5". Whole seconds have returned above, so a
  // nonzero decimal always ends the trimming before the point.
  std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(ms) / 1000.0);
  std::string text(buf);
  while (text.back() == '0') text.pop_back();
  return text + " seconds";
}

}  // namespace pw::documents
