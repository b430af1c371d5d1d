#pragma once
// The one window "main": an undecorated GTK window holding the web view that
// shows the interface from the application's own origin. It keeps the page
// on that origin, tracks page instances for the services, moves and resizes
// the frameless window, and lets WebKitWebDriver drive it in automation mode.

#include <memory>
#include <string>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "bridge/command_table.hpp"
#include "bridge/desktop.hpp"
#include "config/app_context.hpp"
#include "shell/gtk_window_control.hpp"
#include "shell/main_thread.hpp"
#include "shell/scheme_handler.hpp"

namespace pw::shell {

struct WindowOptions {
  bool automation = false;  // allow WebKitWebDriver to drive the window
};

class AppWindow {
 public:
  AppWindow(const config::AppContext& ctx, const bridge::CommandTable& table, std::shared_ptr<MainThread> main,
            std::shared_ptr<GtkWindowControl> control, std::shared_ptr<bridge::Desktop> desktop,
            WindowOptions options);
  ~AppWindow();
  AppWindow(const AppWindow&) = delete;
  AppWindow& operator=(const AppWindow&) = delete;

  // Shows the window and loads the start page.
  void show();

 private:
  void build_context();
  void build_view();
  void build_window();
  void add_edge_handles(GtkOverlay* overlay);
  void window_action(const std::string& action);
  void page_changed();
  ViewInfo view_info(WebKitWebView* view) const;

  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision*, WebKitPolicyDecisionType, gpointer self);
  static void on_load_changed(WebKitWebView*, WebKitLoadEvent, gpointer self);
  static void on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self);
  static void on_view_close(WebKitWebView*, gpointer self);
  static gboolean on_view_button(GtkWidget*, GdkEventButton*, gpointer self);
  static gboolean on_edge_press(GtkWidget*, GdkEventButton*, gpointer self);
  static void on_automation_started(WebKitWebContext*, WebKitAutomationSession*, gpointer self);
  static WebKitWebView* on_create_web_view(WebKitAutomationSession*, gpointer self);
  static void on_window_destroy(GtkWidget*, gpointer self);

  const config::AppContext& ctx_;
  const bridge::CommandTable& table_;
  std::shared_ptr<MainThread> main_;
  std::shared_ptr<GtkWindowControl> control_;
  std::shared_ptr<bridge::Desktop> desktop_;
  WindowOptions options_;
  std::unique_ptr<SchemeHandler> scheme_;

  WebKitWebContext* context_ = nullptr;      // owned
  WebKitUserContentManager* content_ = nullptr;  // owned
  GtkWidget* window_ = nullptr;              // owned by GTK while shown
  WebKitWebView* view_ = nullptr;            // owned by the window
  std::vector<GtkWidget*> edges_;

  std::uint64_t page_id_ = 0;
  // The primary button's last press on the page, for moves the page asks for.
  bool primary_down_ = false;
  // Set once the window goes: the web process is then ended, not reloaded.
  bool closing_ = false;
  guint32 press_time_ = 0;
};

}  // namespace pw::shell
