#pragma once
// Where the Typst program is and how long one compilation may take, read
// once from the build's defaults and the process environment.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace pw::documents {

struct EngineSettings {
  std::filesystem::path program;
  std::chrono::milliseconds time_limit{20000};
  // The engine's address space: a template that keeps growing a value fails
  // as a compile error instead of taking the machine's memory.
  std::size_t memory_limit = std::size_t{1536} * 1024 * 1024;
  // The user's own font folders: the engine runs with a private home, so
  // they are named to it explicitly.
  std::vector<std::filesystem::path> user_font_dirs;
  // Environment entries handed through to the engine (font configuration).
  std::vector<std::string> passed_env;

  // PLATEWISE_TYPST names the program (else the installed copy, else the
  // build's: see engine_location.hpp);
  // PLATEWISE_TYPST_TIMEOUT the time limit in seconds (else 20);
  // PLATEWISE_TYPST_MEMORY_MB the memory limit in MiB (else 1536).
  static EngineSettings from_environment();
};

// "20 seconds", "1 second", "0.5 seconds".
std::string describe_seconds(std::chrono::milliseconds limit);

}  // namespace pw::documents
