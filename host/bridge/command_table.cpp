/*
 * Routes each call by its key: names without the plugin prefix go to the own commands, the others
 * pass the permission check and then reach the service named in the key. Services are asked in the
 * order they were added, and the table owns them.
 */
#include "bridge/command_table.hpp"

namespace pw::bridge {

namespace {
constexpr std::string_view kPluginPrefix = "plugin:";
}

CommandTable::CommandTable(std::unique_ptr<OwnCommands> own,
                           std::shared_ptr<const PermissionCheck> permissions)
    : own_(std::move(own)), permissions_(std::move(permissions)) {}

void CommandTable::add_service(std::unique_ptr<Service> service) {
  services_.push_back(std::move(service));
}

// The first service with a matching name wins. The pointer stays owned by the table.
Service* CommandTable::find_service(const std::string& name) const {
  for (const auto& s : services_)
    if (s->name() == name) return s.get();
  return nullptr;
}

void CommandTable::dispatch(Call call, Responder respond) const {
  // Copied, because call is moved into the service before the key is needed for the rejection
  // text.
  const std::string key = call.command;
  if (key.rfind(kPluginPrefix, 0) != 0) {
    if (own_ && own_->dispatch(call, respond)) return;
    respond(reject("command " + key + " not found"));
    return;
  }

  Scopes scopes;
  if (permissions_) {
    // Runs before the key is split, so a refused caller gets the refusal whether or not the
    // command exists.
    auto verdict = permissions_->check(key, call.caller);
    if (auto* refusal = std::get_if<Rejection>(&verdict)) {
      respond(*refusal);
      return;
    }
    scopes = std::get<Scopes>(std::move(verdict));
  }

  const auto bar = key.find('|');
  if (bar == std::string::npos) {
    respond(reject("command " + key + " not found"));
    return;
  }
  // For "plugin:printer|print_pdf_data" the prefix is 7 long and the bar sits at 14, so the group
  // is the 7 characters "printer".
  const std::string group = key.substr(kPluginPrefix.size(), bar - kPluginPrefix.size());
  const std::string command = key.substr(bar + 1);
  Service* service = find_service(group);
  if (!service || !service->handle(command, std::move(call), scopes, respond))
    respond(reject("command " + key + " not found"));
}

void CommandTable::page_gone(std::uint64_t page_id) const {
  for (const auto& s : services_) s->page_gone(page_id);
}

}  // namespace pw::bridge
