#pragma once
// Scopes a permission grants: lists of allowed and denied address or path
// patterns. Matching lives with the permission set (config/); services only
// ask through this interface.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pw::bridge {

struct ScopeValue {
  enum class Kind { Url, Path } kind;
  std::string pattern;
};

struct Scope {
  std::vector<ScopeValue> allow;
  std::vector<ScopeValue> deny;
};

struct Scopes {
  std::optional<Scope> command;  // the command's own scope, if any
  std::optional<Scope> global;   // the group's global scope, if any
  // Set by the permission set: tells whether a URL or an absolute path lies
  // within these scopes. Null means "no scopes apply" (always allowed).
  std::function<bool(const std::string& url)> url_allowed;
  std::function<bool(const std::string& path)> path_allowed;

  bool allows_url(const std::string& url) const { return !url_allowed || url_allowed(url); }
  bool allows_path(const std::string& path) const { return !path_allowed || path_allowed(path); }
};

}  // namespace pw::bridge
