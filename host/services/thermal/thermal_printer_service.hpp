#pragma once
// The receipt (ESC/POS) printer service. No such printer is attached to this
// host, so listing answers an empty list and printing or testing is refused.

#include "bridge/service.hpp"

namespace pw::services {

class ThermalPrinterService final : public bridge::Service {
 public:
  std::string name() const override { return "thermal-printer"; }
  bool handle(const std::string& command, bridge::Call call, const bridge::Scopes& scopes,
              bridge::Responder respond) override;
};

}  // namespace pw::services
