#pragma once
// Everything the platform services are built from. Both the window host and
// the headless bridge fill one and hand it to `register_platform_services`.

#include <memory>
#include <string>

#include "bridge/command_table.hpp"
#include "bridge/desktop.hpp"
#include "bridge/window_control.hpp"
#include "services/folders.hpp"

namespace pw::services {

struct ServiceEnv {
  std::string app_identifier;
  Folders folders;
  std::shared_ptr<bridge::WindowControl> window;
  std::shared_ptr<bridge::Desktop> desktop;
  // Runs a task on the thread that owns the window (GTK main loop), or
  // inline where there is no window.
  std::function<void(std::function<void()>)> on_main_thread;
};

// Registers the seven platform services in their fixed order (sql, opener,
// dialog, fs, http, thermal-printer, printer), then the shell's core groups
// the interface uses (window, path).
void register_platform_services(bridge::CommandTable& table, const ServiceEnv& env);

}  // namespace pw::services
