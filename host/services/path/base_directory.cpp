#include "services/path/base_directory.hpp"

namespace pw::services {

std::variant<std::filesystem::path, std::string> base_directory_path(std::int64_t directory, const Folders& folders) {
  // Compared whole, so a large number never wraps onto a known one.
  switch (directory) {
    case static_cast<int>(BaseDirectory::Download): return folders.download;
    case static_cast<int>(BaseDirectory::AppConfig): return folders.app_config;
    case static_cast<int>(BaseDirectory::AppData): return folders.app_data;
    case static_cast<int>(BaseDirectory::Desktop): return folders.desktop;
  }
  return "unknown base directory " + std::to_string(directory);
}

}  // namespace pw::services
