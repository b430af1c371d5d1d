#pragma once
// The `dialog` service: the message box and the folder chooser. Both are
// modal and run on the thread that owns the window.

#include <functional>
#include <memory>
#include <string>

#include "bridge/desktop.hpp"
#include "bridge/service.hpp"

namespace pw::services {

class DialogService final : public bridge::Service {
 public:
  using MainThread = std::function<void(std::function<void()>)>;
  // `default_title` titles a message box that names no title of its own.
  DialogService(std::shared_ptr<bridge::Desktop> desktop, MainThread on_main_thread, std::string default_title);

  std::string name() const override { return "dialog"; }
  bool handle(const std::string& command, bridge::Call call, const bridge::Scopes& scopes,
              bridge::Responder respond) override;

 private:
  void run(std::function<void()> task) const;
  std::shared_ptr<bridge::Desktop> desktop_;
  MainThread on_main_thread_;
  std::string default_title_;
};

}  // namespace pw::services
