#pragma once
// What the command table needs of the permission set: for a service or core
// command, either the scopes that apply or a refusal.

#include <string>
#include <variant>

#include "bridge/call.hpp"
#include "bridge/scope.hpp"

namespace pw::bridge {

class PermissionCheck {
 public:
  virtual ~PermissionCheck() = default;
  // `key` is the command exactly as sent ("plugin:sql|execute").
  // Returns the scopes on success or the refusal text.
  virtual std::variant<Scopes, Rejection> check(const std::string& key,
                                                const Caller& caller) const = 0;
};

}  // namespace pw::bridge
