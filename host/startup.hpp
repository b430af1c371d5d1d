#pragma once
// From the process entry to the running window: the application context is
// built on a start-up thread with an 8 MiB stack and joined, then the
// runtime is built and the event loop runs until the window closes.

#include <functional>
#include <optional>
#include <string>

#include "config/app_context.hpp"

namespace pw {

inline constexpr std::size_t kStartupStackBytes = 8 * 1024 * 1024;
inline constexpr int kFatalExitCode = 101;

struct ContextBuild {
  std::optional<config::AppContext> context;
  std::string failure;  // why the build failed, one line
};

// Runs `body` on a new thread with an 8 MiB stack, joins it and hands back
// what it built, or why it failed.
ContextBuild build_on_startup_thread(const std::function<config::AppContext()>& body);

// The whole run of the desktop host; answers the process exit code.
// `--automation` lets WebKitWebDriver drive the window; every other argument
// is ignored.
int run_desktop_host(int argc, char** argv);

}  // namespace pw
