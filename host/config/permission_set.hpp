#pragma once
// The resolved permission set: which service and core command keys the
// interface may call, from which window and content, and within which scopes.
// Nothing is read at run time; the set is fixed in the executable.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/permission_check.hpp"
#include "config/scope_match.hpp"

namespace pw::config {

// One grant of a key: the windows and content it is granted to, and the
// command's own scope where it has one.
struct GrantEntry {
  bool local_only = true;
  std::vector<std::string> windows;
  std::optional<bridge::Scope> command_scope;
};

// A command group's own named permissions and default sets, kept as data.
struct PermissionCatalogue {
  std::string group;
  std::vector<std::string> permissions;
};

class PermissionSet final : public bridge::PermissionCheck {
 public:
  // The built-in set granted to `window_label`. Path variables in scopes
  // ($APPDATA, ...) match nothing until the set is bound to the folders.
  static PermissionSet resolved(const std::string& window_label);
  static PermissionSet resolved(const std::string& window_label, const ScopeFolders& folders);
  // The same set with its path variables bound to `folders`.
  PermissionSet with_folders(const ScopeFolders& folders) const;

  std::variant<bridge::Scopes, bridge::Rejection> check(const std::string& key,
                                                        const bridge::Caller& caller) const override;

  const std::map<std::string, GrantEntry>& grants() const { return grants_; }
  const std::map<std::string, bridge::Scope>& global_scopes() const { return global_scopes_; }
  const std::vector<PermissionCatalogue>& catalogues() const { return catalogues_; }

  static std::string refusal(const std::string& key) { return "Command " + key + " not allowed by ACL"; }

 private:
  struct Compiled;
  std::map<std::string, GrantEntry> grants_;
  std::map<std::string, bridge::Scope> global_scopes_;  // by group name
  std::vector<PermissionCatalogue> catalogues_;
  // Compiled scopes per key, shared with the Scopes handed to services so
  // they stay valid while a call runs on a worker.
  std::shared_ptr<const Compiled> compiled_;
};

}  // namespace pw::config
