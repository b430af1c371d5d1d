#pragma once
// Turning what a file command names into one absolute path, and checking it
// against the scopes the call was granted.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "bridge/scope.hpp"
#include "services/folders.hpp"

namespace pw::services {

// Decodes %XX escapes (the `path` header of raw writes). Nothing when an
// escape is malformed or the text would hold a NUL.
std::optional<std::string> uri_decode(std::string_view text);

// The absolute, lexically normal path for `raw`. A relative path is taken
// inside the folder that `options.baseDir` numbers; without one it is refused.
std::variant<std::filesystem::path, std::string> resolve_fs_path(const std::string& raw,
                                                                  const nlohmann::json& options,
                                                                  const Folders& folders);

// The path must lie inside the scopes both as written and once symbolic links
// are followed, so a link cannot lead a command outside. Answers the refusal
// text, or nothing when allowed.
std::optional<std::string> check_scope(const std::filesystem::path& path, const bridge::Scopes& scopes);

}  // namespace pw::services
