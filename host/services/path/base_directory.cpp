#include "services/path/base_directory.hpp"

namespace pw::services {

std::variant<std::filesystem::path, std::string> base_directory_path(int directory, const Folders& folders) {
  switch (static_cast<BaseDirectory>(directory)) {
    case BaseDirectory::Download: return folders.download;
    case BaseDirectory::AppConfig: return folders.app_config;
    case BaseDirectory::AppData: return folders.app_data;
    case BaseDirectory::Desktop: return folders.desktop;
  }
  return "unknown base directory " + std::to_string(directory);
}

}  // namespace pw::services
