#pragma once
// The one command table behind both transports: own commands first, then the
// permission check, then the service the key names.

#include <memory>
#include <string>
#include <vector>

#include "bridge/call.hpp"
#include "bridge/own_commands.hpp"
#include "bridge/permission_check.hpp"
#include "bridge/service.hpp"

namespace pw::bridge {

class CommandTable {
 public:
  CommandTable(std::unique_ptr<OwnCommands> own, std::shared_ptr<const PermissionCheck> permissions);

  // Registration order is kept; it is the order of the platform services.
  void add_service(std::unique_ptr<Service> service);
  const std::vector<std::unique_ptr<Service>>& services() const { return services_; }
  Service* find_service(const std::string& name) const;

  // Answers every call exactly once, now or later.
  void dispatch(Call call, Responder respond) const;

  // Tells every service that a page went away.
  void page_gone(std::uint64_t page_id) const;

 private:
  std::unique_ptr<OwnCommands> own_;
  std::shared_ptr<const PermissionCheck> permissions_;
  std::vector<std::unique_ptr<Service>> services_;
};

}  // namespace pw::bridge
