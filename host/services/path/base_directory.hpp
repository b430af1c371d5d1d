#pragma once
// The numbered base folders the interface names (the path service's
// `resolve_directory`, and the `baseDir` option of file commands).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "services/folders.hpp"

namespace pw::services {

enum class BaseDirectory : int {
  Download = 7,
  AppConfig = 13,
  AppData = 14,
  Desktop = 18,
};

// The folder of a directory number, or the rejection text for a number this
// host does not map.
std::variant<std::filesystem::path, std::string> base_directory_path(std::int64_t directory, const Folders& folders);

}  // namespace pw::services
