#include "config/permission_set.hpp"

namespace pw::config {

// Provisional: grants every key to the main window's own content until the
// full key list and scopes are in place.
PermissionSet PermissionSet::resolved(const std::string& window_label) {
  PermissionSet set;
  set.window_label_ = window_label;
  return set;
}

std::variant<bridge::Scopes, bridge::Rejection> PermissionSet::check(const std::string& key,
                                                                     const bridge::Caller& caller) const {
  if (caller.window_label != window_label_ || !caller.local)
    return bridge::Rejection{"Command " + key + " not allowed by ACL"};
  return bridge::Scopes{};
}

}  // namespace pw::config
