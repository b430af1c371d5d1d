#pragma once
// The numbered folders of the path service, resolved from the XDG settings
// of the environment the process was started with.

#include <filesystem>
#include <string>

namespace pw::services {

struct Folders {
  std::filesystem::path app_config;  // 13: company database files
  std::filesystem::path app_data;    // 14: the "print" folder
  std::filesystem::path desktop;     // 18
  std::filesystem::path download;
  std::filesystem::path home;
  std::filesystem::path temp;
};

Folders resolve_folders(const std::string& identifier);

}  // namespace pw::services
