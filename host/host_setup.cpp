#include "host_setup.hpp"

#include "app_commands.hpp"
#include "documents/make_compiler.hpp"

namespace pw {

HostCore build_host_core(const config::AppContext& ctx, services::ServiceEnv env) {
  HostCore core;
  core.workers = std::make_unique<bridge::WorkerPool>(4);
  auto* pool = core.workers.get();
  auto own = std::make_unique<AppCommands>(documents::make_compiler(),
                                           [pool](std::function<void()> body) { pool->post(std::move(body)); });
  core.table = std::make_unique<bridge::CommandTable>(std::move(own), ctx.permissions);
  env.app_identifier = ctx.identifier;
  env.folders = services::resolve_folders(ctx.identifier);
  services::register_platform_services(*core.table, env);
  return core;
}

}  // namespace pw
