/*
 * Works out the service's folders from environment variables, the user-dirs.dirs file and fixed
 * defaults. The home folder is settled first because the other defaults, except the temporary one,
 * lie under it, and the config folder next because user-dirs.dirs is read from there. No folder is
 * created here.
 */
#include "services/folders.hpp"

#include <cstdlib>
#include <fstream>
#include <optional>

namespace pw::services {

namespace fs = std::filesystem;

namespace {

// A variable set to nothing counts as unset, so the caller's default applies.
std::optional<std::string> env(const char* name) {
  const char* v = std::getenv(name);
  if (!v || !*v) return std::nullopt;
  return std::string(v);
}

// Reads XDG_DESKTOP_DIR / XDG_DOWNLOAD_DIR from user-dirs.dirs, which holds
// lines such as XDG_DESKTOP_DIR="$HOME/Desktop".
std::optional<fs::path> user_dir(const fs::path& config_home, const fs::path& home, const std::string& key) {
  if (auto v = env(key.c_str())) return fs::path(*v);
  std::ifstream in(config_home / "user-dirs.dirs");
  std::string line;
  while (std::getline(in, line)) {
    // Comparing with the "=" included keeps a longer key with the same beginning from matching.
    if (line.rfind(key + "=", 0) != 0) continue;
    std::string value = line.substr(key.size() + 1);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // "$HOME/Desktop" loses six characters, slash included: joining "/Desktop" would replace
    // `home` instead of extending it.
    if (value.rfind("$HOME", 0) == 0) return home / value.substr(value.size() > 5 && value[5] == '/' ? 6 : 5);
    // Any other value is passed over and the search goes on.
    if (!value.empty() && value.front() == '/') return fs::path(value);
  }
  return std::nullopt;
}

}  // namespace

Folders resolve_folders(const std::string& identifier) {
  Folders f;
  f.home = env("HOME").value_or("/root");
  const fs::path config_home = env("XDG_CONFIG_HOME").value_or((f.home / ".config").string());
  const fs::path data_home = env("XDG_DATA_HOME").value_or((f.home / ".local/share").string());
  f.app_config = config_home / identifier;
  f.app_data = data_home / identifier;
  f.desktop = user_dir(config_home, f.home, "XDG_DESKTOP_DIR").value_or(f.home / "Desktop");
  f.download = user_dir(config_home, f.home, "XDG_DOWNLOAD_DIR").value_or(f.home / "Downloads");
  std::error_code ec;
  f.temp = fs::temp_directory_path(ec);
  if (ec) f.temp = "/tmp";
  return f;
}

}  // namespace pw::services
