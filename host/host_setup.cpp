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
  env.app_identifier = ctx.identifier;
  env.folders = services::resolve_folders(ctx.identifier);
  // Path scopes name the same folders the services resolve.
  auto permissions = std::make_shared<const config::PermissionSet>(
      ctx.permissions->with_folders({env.folders.app_data, env.folders.desktop, env.folders.download, env.folders.app_config}));
  AppCommands* commands = own.get();
  core.table = std::make_unique<bridge::CommandTable>(std::move(own), std::move(permissions));
  // The table owns the commands, so it outlives every call they forward.
  commands->forward_to([table = core.table.get()](bridge::Call call, bridge::Responder respond) {
    table->dispatch(std::move(call), std::move(respond));
  });
  services::register_platform_services(*core.table, env);
  return core;
}

}  // namespace pw
