#pragma once
// Matching of scope values: address patterns ("https://*") and path patterns
// ("$APPDATA/**", "**"). Patterns are compiled once when the permission set
// is bound to the folders; matching is then read-only and thread-safe.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/scope.hpp"

namespace pw::config {

// The folders that path patterns may name as variables.
struct ScopeFolders {
  std::filesystem::path app_data;  // $APPDATA
  std::filesystem::path desktop;   // $DESKTOP
  std::filesystem::path download;  // $DOWNLOAD
  std::filesystem::path app_config;  // $APPCONFIG (the company files' folder)
};

// One compiled pattern: literal pieces and wildcards.
class Pattern {
 public:
  enum class Piece { Literal, Star, DoubleStar };

  // An address pattern: "*" matches any run of characters.
  static Pattern url(std::string_view pattern);
  // A path pattern: "**" matches any run of characters (separators and
  // dot-folders included), "*" any run within one path segment. Variables
  // are replaced by their folder, taken literally. Nothing when the pattern
  // names an unknown variable or a folder that is not known.
  static std::optional<Pattern> path(std::string_view pattern, const ScopeFolders& folders);

  bool matches(std::string_view text) const;

 private:
  struct Part {
    Piece piece;
    std::string text;  // for literals
  };
  std::vector<Part> parts_;
  bool star_crosses_separator_ = true;
};

// Lexically normalised absolute path ("." and ".." resolved, repeated and
// trailing separators dropped). Nothing for an empty or relative path, whose
// meaning would depend on the working folder.
std::optional<std::string> normalise_path(std::string_view path);

// The scheme of an address lowered, the rest kept as sent.
std::string normalise_url(std::string_view url);

// A scope's values compiled for matching.
class CompiledScope {
 public:
  CompiledScope() = default;
  CompiledScope(const bridge::Scope& scope, const ScopeFolders& folders);
  // Combines several scopes: a value is allowed when some scope allows it and
  // none denies it.
  void add(const bridge::Scope& scope, const ScopeFolders& folders);

  bool has_url_values() const { return !url_allow_.empty() || !url_deny_.empty(); }
  bool has_path_values() const { return !path_allow_.empty() || !path_deny_.empty(); }
  bool allows_url(std::string_view url) const;
  bool allows_path(std::string_view path) const;

 private:
  std::vector<Pattern> url_allow_, url_deny_, path_allow_, path_deny_;
};

}  // namespace pw::config
