#pragma once
// The `opener` service: opens addresses and files with the system's default
// programs, within the scopes the permission set grants.

#include <functional>
#include <memory>
#include <string>

#include "bridge/desktop.hpp"
#include "bridge/service.hpp"

namespace pw::services {

class OpenerService final : public bridge::Service {
 public:
  using MainThread = std::function<void(std::function<void()>)>;
  OpenerService(std::shared_ptr<bridge::Desktop> desktop, MainThread on_main_thread);

  std::string name() const override { return "opener"; }
  bool handle(const std::string& command, bridge::Call call, const bridge::Scopes& scopes,
              bridge::Responder respond) override;

 private:
  void run(std::function<void()> task) const;
  std::shared_ptr<bridge::Desktop> desktop_;
  MainThread on_main_thread_;
};

}  // namespace pw::services
