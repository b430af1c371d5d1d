/*
 * Accepts or refuses a connection string by its text alone, without touching the disk.
 */
#include "services/sql/connection_url.hpp"

#include <string_view>

namespace pw::services::sql {

namespace {
constexpr std::string_view kScheme = "sqlite:";
constexpr std::string_view kSuffix = ".db";
}  // namespace

std::optional<std::string> database_file_name(const std::string& db) {
  if (db.rfind(kScheme, 0) != 0) return std::nullopt;
  std::string name = db.substr(kScheme.size());
  // "sqlite:.db" leaves just ".db", three characters, and is refused; "sqlite:a.db" passes.
  if (name.size() <= kSuffix.size()) return std::nullopt;  // needs a name before ".db"
  if (name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0) return std::nullopt;
  // Two dots are refused anywhere, so "a..b.db" fails as well.
  if (name.find("..") != std::string::npos) return std::nullopt;
  for (unsigned char c : name)
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return std::nullopt;
  return name;
}

std::string invalid_url_message(const std::string& db) { return "invalid connection url: " + db; }

}  // namespace pw::services::sql
