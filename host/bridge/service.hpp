#pragma once
// A platform service: one of the seven registered plugins, addressed as
// "plugin:<name>|<command>". A service must return from `handle` quickly;
// slow work is moved to the service's own worker and answered later.

#include <string>

#include "bridge/call.hpp"
#include "bridge/scope.hpp"

namespace pw::bridge {

class Service {
 public:
  virtual ~Service() = default;
  virtual std::string name() const = 0;
  // `command` is the part after "|". `scopes` are those the permission check
  // granted to this call. Answers false when the service has no such command
  // (the bridge then rejects the call as unserved).
  virtual bool handle(const std::string& command, Call call, const Scopes& scopes,
                      Responder respond) = 0;
  // The page identified by `page_id` has gone away (reload, close).
  virtual void page_gone(std::uint64_t /*page_id*/) {}
};

}  // namespace pw::bridge
