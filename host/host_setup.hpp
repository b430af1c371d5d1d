#pragma once
// Builds the command table both transports share: the own-command
// dispatcher, the permission set and the platform services in their order.

#include <memory>

#include "bridge/command_table.hpp"
#include "bridge/worker_pool.hpp"
#include "config/app_context.hpp"
#include "services/service_env.hpp"

namespace pw {

struct HostCore {
  std::unique_ptr<bridge::WorkerPool> workers;  // slow own-command bodies
  std::unique_ptr<bridge::CommandTable> table;
};

// `env` lacks only its identifier and folders, which come from `ctx`.
HostCore build_host_core(const config::AppContext& ctx, services::ServiceEnv env);

}  // namespace pw
