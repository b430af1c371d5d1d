#pragma once
// The runtime of the window host: GTK, the command table with the window's
// services, the one window, and the main loop.

#include <optional>
#include <string>

#include "config/app_context.hpp"
#include "shell/app_window.hpp"

namespace pw::shell {

// Runs until the window has closed. Answers the error text when the runtime
// cannot be built (no display, for one).
std::optional<std::string> run_window(const config::AppContext& ctx, WindowOptions options);

}  // namespace pw::shell
