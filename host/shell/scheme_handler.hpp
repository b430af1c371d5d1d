#pragma once
// Answers every request of the web view to the application's own origin:
// POSTs under "/ipc/" go to the command table, the shell's drag endpoint to
// the window, everything else to the embedded files. Replies computed on
// worker threads are finished on the main loop.

#include <functional>
#include <memory>
#include <string>

#include <webkit2/webkit2.h>

#include "bridge/command_table.hpp"
#include "config/embedded_files.hpp"
#include "shell/ipc_request.hpp"
#include "shell/main_thread.hpp"

namespace pw::shell {

// What the handler needs to know about the sending web view, from WebKit.
struct ViewInfo {
  std::string window_label;  // empty for a view that is not the window's
  std::uint64_t page_id = 0;
};

class SchemeHandler {
 public:
  using ViewLookup = std::function<ViewInfo(WebKitWebView*)>;
  using DragAction = std::function<void(const std::string& action)>;

  SchemeHandler(const config::EmbeddedFiles& files, std::string app_origin, const bridge::CommandTable& table,
                std::shared_ptr<MainThread> main, ViewLookup views, DragAction drag);

  // Registers the scheme on the context (secure, CORS-enabled).
  void install(WebKitWebContext* context, const std::string& scheme);

 private:
  static void on_request(WebKitURISchemeRequest* request, gpointer self);
  void handle(WebKitURISchemeRequest* request);
  void serve_file(WebKitURISchemeRequest* request, const std::string& path);
  void handle_drag(WebKitURISchemeRequest* request, const HttpRequest& http, const bridge::Caller& caller);

  const config::EmbeddedFiles& files_;
  std::string app_origin_;
  const bridge::CommandTable& table_;
  std::shared_ptr<MainThread> main_;
  ViewLookup views_;
  DragAction drag_;
  std::string csp_;
};

}  // namespace pw::shell
