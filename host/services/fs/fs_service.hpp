#pragma once
// The file-system service: reads, writes, copies, folders and existence checks, each
// on a path that the call's scopes allow. Disk work runs on the service's
// own workers, never on the caller's thread.

#include <memory>
#include <string>

#include "bridge/service.hpp"
#include "bridge/worker_pool.hpp"
#include "services/folders.hpp"

namespace pw::services {

class FsService final : public bridge::Service {
 public:
  // One worker by default: file commands then run in the order they arrive.
  explicit FsService(Folders folders, unsigned workers = 1);
  std::string name() const override { return "fs"; }
  bool handle(const std::string& command, bridge::Call call, const bridge::Scopes& scopes,
              bridge::Responder respond) override;

 private:
  void copy(const bridge::Call& call, const bridge::Scopes& scopes, bridge::Responder respond);
  Folders folders_;
  std::unique_ptr<bridge::WorkerPool> workers_;
};

}  // namespace pw::services
