#pragma once
// The connection strings the SQL service accepts: "sqlite:" followed by a
// bare file name ending ".db". Anything that could reach outside the
// configuration folder (a path, "..") is refused.

#include <optional>
#include <string>

namespace pw::services::sql {

// The file name inside the configuration folder, or nothing when the string
// is not an acceptable connection string.
std::optional<std::string> database_file_name(const std::string& db);

std::string invalid_url_message(const std::string& db);

}  // namespace pw::services::sql
