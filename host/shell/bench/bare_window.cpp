// The floor of a cold start, for the start-up benchmark: the same window, web
// view, scheme handler and command table as platewise-desk, showing a start
// page of one line instead of the interface. The time from launch to this
// page's first paint is what any page costs before its own work begins.
//
//   platewise-bare-window [--automation]

#include <cstring>
#include <iostream>

#include "config/app_context.hpp"
#include "shell/shell.hpp"

int main(int argc, char** argv) {
  pw::shell::WindowOptions options;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--automation") == 0) options.automation = true;

  static const char kPage[] = "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\"></head><body>One line.</body></html>";
  // The table holds views of its entries' bytes, so they live as long as the process.
  static const std::vector<std::uint8_t> compressed = pw::config::brotli_compress(
      {reinterpret_cast<const std::uint8_t*>(kPage), sizeof kPage - 1});
  pw::config::EmbeddedFiles files;
  files.add("/index.html", compressed);
  const pw::config::AppContext ctx = pw::config::app_context(std::move(files));
  if (auto error = pw::shell::run_window(ctx, options)) {
    std::cerr << "platewise-bare-window: " << *error << "\n";
    return 1;
  }
  return 0;
}
