#pragma once
// The window commands on the real GTK window. Callable from any thread: each
// call runs on the main loop. Where no window manager can maximise (a bare X
// server), maximising is done here by filling the monitor's work area.

#include <memory>
#include <optional>

#include <gtk/gtk.h>

#include "bridge/window_control.hpp"
#include "shell/main_thread.hpp"

namespace pw::shell {

class GtkWindowControl final : public bridge::WindowControl {
 public:
  GtkWindowControl(std::string label, std::shared_ptr<MainThread> main);
  ~GtkWindowControl() override;

  // Main thread only. The window is watched, and forgotten when destroyed.
  void attach(GtkWindow* window);
  GtkWindow* window() const { return window_; }
  // Called on the main thread whenever the maximised state may have changed.
  void on_state_changed(std::function<void(bool maximized)> listener) { state_listener_ = std::move(listener); }
  // The user starts resizing at an edge; a size asked for earlier is void.
  void forget_requested_size() { requested_.reset(); }

  std::string label() const override { return label_; }
  void maximize() override;
  void unmaximize() override;
  void minimize() override;
  bool is_maximized() const override;
  bool is_minimized() const override;
  void set_size(bridge::LogicalSize size) override;
  bridge::LogicalSize inner_size() const override;
  void center() override;
  void close() override;
  double scale_factor() const override;
  std::string title() const override;

  // Main-thread versions, used by the shell's own title-bar handling and at start.
  void toggle_maximize_now();
  void maximize_now();
  // A window maximised by us stays put; one maximised by the window manager
  // is the manager's to restore when dragged.
  bool movable_now() const { return window_ && !emulated_maximized_; }
  bool resizable_now() const { return window_ && !maximized_now(); }

 private:
  bool maximized_now() const;
  bool wm_can_maximize() const;
  void unmaximize_now();
  void center_now();
  void notify_state();
  static gboolean on_window_state(GtkWidget*, GdkEventWindowState*, gpointer self);
  static gboolean on_configure(GtkWidget*, GdkEventConfigure*, gpointer self);
  static void on_destroy(GtkWidget*, gpointer self);

  std::string label_;
  std::shared_ptr<MainThread> main_;
  GtkWindow* window_ = nullptr;
  // Our own maximised state where no window manager does it.
  bool emulated_maximized_ = false;
  GdkRectangle restore_{};
  // The size last asked for, until the window reports it.
  std::optional<bridge::LogicalSize> requested_;
  std::function<void(bool)> state_listener_;
};

}  // namespace pw::shell
