#pragma once
// The resolved permission set: which service and core command keys the
// interface may call, from which window and content, and within which scopes.

#include <string>

#include "bridge/permission_check.hpp"

namespace pw::config {

class PermissionSet final : public bridge::PermissionCheck {
 public:
  static PermissionSet resolved(const std::string& window_label);
  std::variant<bridge::Scopes, bridge::Rejection> check(const std::string& key,
                                                        const bridge::Caller& caller) const override;

 private:
  std::string window_label_;
};

}  // namespace pw::config
