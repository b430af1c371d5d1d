/*
 * Builds the services from one ServiceEnv and passes each to the command table in a fixed order.
 * The services get what they need from `env` through their constructors: folders, desktop, window,
 * or the function that runs a task on the window's thread. `env` must therefore be filled in
 * before the call.
 */
#include "services/service_env.hpp"
#include "services/dialog/dialog_service.hpp"
#include "services/fs/fs_service.hpp"
#include "services/http/http_service.hpp"
#include "services/path/path_service.hpp"
#include "services/printer/cups_print_system.hpp"
#include "services/printer/printer_service.hpp"
#include "services/thermal/thermal_printer_service.hpp"
#include "services/opener/opener_service.hpp"
#include "services/sql/sql_service.hpp"
#include "services/window/window_service.hpp"

namespace pw::services {

void register_platform_services(bridge::CommandTable& table, const ServiceEnv& env) {
  // The seven platform services, in their fixed order.
  table.add_service(std::make_unique<sql::SqlService>(env.folders.app_config, sql::SqlSettings::from_environment()));
  table.add_service(std::make_unique<OpenerService>(env.desktop, env.on_main_thread));
  // `env.window` may be null, as in a host without a window; the dialog service then gets an empty
  // title. The title is read once, here at registration.
  table.add_service(std::make_unique<DialogService>(env.desktop, env.on_main_thread,
                                                    env.window ? env.window->title() : std::string()));
  table.add_service(std::make_unique<FsService>(env.folders));
  table.add_service(std::make_unique<http::HttpService>());
  table.add_service(std::make_unique<ThermalPrinterService>());
  table.add_service(std::make_unique<PrinterService>(std::make_shared<CupsPrintSystem>(), env.folders.temp));
  // The shell's core command groups that the interface calls.
  table.add_service(std::make_unique<WindowService>(env.window, env.on_main_thread));
  table.add_service(std::make_unique<PathService>(env.folders));
}

}  // namespace pw::services
