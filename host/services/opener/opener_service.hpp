#pragma once
// The `opener` service: opens addresses and files with the system's default
// programs, within the scopes the permission set grants. A file named as the
// application's installer is copied into a private folder, and that copy is
// started only once its signature has verified; one that fails is removed
// together with its signature and never started.

#include <functional>
#include <memory>
#include <string>

#include "bridge/desktop.hpp"
#include "bridge/service.hpp"
#include "bridge/worker_pool.hpp"
#include "services/opener/installer_check.hpp"

namespace pw::services {

class OpenerService final : public bridge::Service {
 public:
  using MainThread = std::function<void(std::function<void()>)>;
  OpenerService(std::shared_ptr<bridge::Desktop> desktop, MainThread on_main_thread,
                InstallerCheck installer = built_in_installer_check());

  std::string name() const override { return "opener"; }
  bool handle(const std::string& command, bridge::Call call, const bridge::Scopes& scopes,
              bridge::Responder respond) override;

 private:
  void run(std::function<void()> task) const;
  std::shared_ptr<bridge::Desktop> desktop_;
  MainThread on_main_thread_;
  InstallerCheck installer_;
  // Checks installers off the caller's thread (hashing a large file takes a
  // while). Declared last: joined before the members it uses go.
  std::unique_ptr<bridge::WorkerPool> checker_;
};

}  // namespace pw::services
