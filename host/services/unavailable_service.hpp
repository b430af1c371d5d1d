#pragma once
// Stands in for a service whose commands are not built yet: every command
// is answered with a clear rejection.

#include "bridge/service.hpp"

namespace pw::services {

class UnavailableService final : public bridge::Service {
 public:
  explicit UnavailableService(std::string name) : name_(std::move(name)) {}
  std::string name() const override { return name_; }
  bool handle(const std::string& command, bridge::Call, const bridge::Scopes&, bridge::Responder respond) override {
    respond(bridge::reject("the " + name_ + " service cannot run " + command + " yet"));
    return true;
  }

 private:
  std::string name_;
};

}  // namespace pw::services
