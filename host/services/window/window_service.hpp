#pragma once
// The shell's `window` command group for the one window. Commands act on the
// window through `bridge::WindowControl`, on the thread that owns it.

#include <functional>
#include <memory>
#include <string>

#include "bridge/service.hpp"
#include "bridge/window_control.hpp"

namespace pw::services {

class WindowService final : public bridge::Service {
 public:
  using MainThread = std::function<void(std::function<void()>)>;
  WindowService(std::shared_ptr<bridge::WindowControl> window, MainThread on_main_thread);

  std::string name() const override { return "window"; }
  bool handle(const std::string& command, bridge::Call call, const bridge::Scopes& scopes,
              bridge::Responder respond) override;

 private:
  std::shared_ptr<bridge::WindowControl> window_;
  MainThread on_main_thread_;
};

}  // namespace pw::services
