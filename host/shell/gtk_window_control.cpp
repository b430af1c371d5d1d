/*
 * Carries out window commands on a GTK window, with the public calls passing through the main loop
 * to the _now methods or to GTK itself. GTK applies sizes later than they are asked for, so
 * requested_ holds the latest wish and stands in for the real size until a configure event
 * confirms it. Maximising has two routes: the window manager's own, and an emulation that
 * remembers the old frame in restore_ and fills the work area. attach must come first; before it,
 * and after the window is destroyed, window_ is null and the commands do nothing.
 */
#include "shell/gtk_window_control.hpp"

#include <cmath>

#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

namespace pw::shell {

GtkWindowControl::GtkWindowControl(std::string label, std::shared_ptr<MainThread> main)
    : label_(std::move(label)), main_(std::move(main)) {}

// The signal handlers carry a bare pointer to this object, so they must be gone before it is if
// the window outlives it.
GtkWindowControl::~GtkWindowControl() {
  if (window_) g_signal_handlers_disconnect_by_data(window_, this);
}

void GtkWindowControl::attach(GtkWindow* window) {
  window_ = window;
  g_signal_connect(window, "window-state-event", G_CALLBACK(on_window_state), this);
  g_signal_connect(window, "configure-event", G_CALLBACK(on_configure), this);
  g_signal_connect(window, "destroy", G_CALLBACK(on_destroy), this);
}

gboolean GtkWindowControl::on_window_state(GtkWidget*, GdkEventWindowState* event, gpointer self) {
  // The event also reports other changes, such as focus, which must not reach the listener.
  // Returning FALSE lets further handlers see the event.
  if (event->changed_mask & GDK_WINDOW_STATE_MAXIMIZED) static_cast<GtkWindowControl*>(self)->notify_state();
  return FALSE;
}

gboolean GtkWindowControl::on_configure(GtkWidget*, GdkEventConfigure* event, gpointer self) {
  auto* me = static_cast<GtkWindowControl*>(self);
  // Only a matching report ends the wait. With 1200 by 800 requested, an intermediate event of
  // 1000 by 700 leaves the request standing, and the one of 1200 by 800 clears it.
  if (me->requested_ && std::lround(me->requested_->width) == event->width &&
      std::lround(me->requested_->height) == event->height)
    me->requested_.reset();
  return FALSE;
}

void GtkWindowControl::on_destroy(GtkWidget*, gpointer self) {
  static_cast<GtkWindowControl*>(self)->window_ = nullptr;
}

void GtkWindowControl::notify_state() {
  if (state_listener_) state_listener_(maximized_now());
}

// Asks the X11 window manager whether it announces the maximise hint. On other display systems the
// answer is true, so the emulation is used on X11 only.
bool GtkWindowControl::wm_can_maximize() const {
#ifdef GDK_WINDOWING_X11
  GdkScreen* screen = window_ ? gtk_window_get_screen(window_) : gdk_screen_get_default();
  if (screen && GDK_IS_X11_SCREEN(screen))
    return gdk_x11_screen_supports_net_wm_hint(screen, gdk_atom_intern_static_string("_NET_WM_STATE_MAXIMIZED_VERT"));
#endif
  return true;
}

bool GtkWindowControl::maximized_now() const {
  if (!window_) return false;
  return emulated_maximized_ || gtk_window_is_maximized(window_);
}

void GtkWindowControl::maximize_now() {
  if (!window_ || maximized_now()) return;
  if (wm_can_maximize()) {
    // The listener is not called here: the window-state event that follows the change does that
    // through on_window_state.
    gtk_window_maximize(window_);
    return;
  }
  GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window_));
  if (!gdk) return;
  // The old frame has to be saved before requested_ is overwritten below. A size still on its way
  // wins over the one GTK reports, so that restoring returns to what was last asked for.
  gtk_window_get_position(window_, &restore_.x, &restore_.y);
  gtk_window_get_size(window_, &restore_.width, &restore_.height);
  if (requested_) {
    restore_.width = static_cast<int>(std::lround(requested_->width));
    restore_.height = static_cast<int>(std::lround(requested_->height));
  }
  GdkRectangle area{};
  gdk_monitor_get_workarea(gdk_display_get_monitor_at_window(gdk_window_get_display(gdk), gdk), &area);
  // Set before notify_state, which reads this flag to tell the listener the new state.
  emulated_maximized_ = true;
  requested_ = bridge::LogicalSize{static_cast<double>(area.width), static_cast<double>(area.height)};
  gtk_window_move(window_, area.x, area.y);
  gtk_window_resize(window_, area.width, area.height);
  notify_state();
}

void GtkWindowControl::unmaximize_now() {
  if (!window_) return;
  if (emulated_maximized_) {
    emulated_maximized_ = false;
    // The restored size becomes the pending one, so inner_size answers with it at once and not
    // with the work area.
    requested_ = bridge::LogicalSize{static_cast<double>(restore_.width), static_cast<double>(restore_.height)};
    gtk_window_move(window_, restore_.x, restore_.y);
    gtk_window_resize(window_, restore_.width, restore_.height);
    notify_state();
    return;
  }
  gtk_window_unmaximize(window_);
}

void GtkWindowControl::center_now() {
  if (!window_) return;
  GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window_));
  if (!gdk) {
    // Without a GDK window there is no monitor to measure yet, so GTK is told to centre the window
    // when it is shown.
    gtk_window_set_position(window_, GTK_WIN_POS_CENTER);
    return;
  }
  GdkRectangle area{};
  gdk_monitor_get_workarea(gdk_display_get_monitor_at_window(gdk_window_get_display(gdk), gdk), &area);
  int width = 0, height = 0;
  gtk_window_get_size(window_, &width, &height);
  if (requested_) {
    width = static_cast<int>(std::lround(requested_->width));
    height = static_cast<int>(std::lround(requested_->height));
  }
  // The area's own offset keeps the window on its monitor. For an area of 1920 by 1040 at 0,0 and
  // a window of 1200 by 800, the position is 360,120.
  gtk_window_move(window_, area.x + (area.width - width) / 2, area.y + (area.height - height) / 2);
}

void GtkWindowControl::toggle_maximize_now() {
  if (maximized_now()) unmaximize_now();
  else maximize_now();
}

void GtkWindowControl::maximize() { main_->run([this] { maximize_now(); }); }
void GtkWindowControl::unmaximize() { main_->run([this] { unmaximize_now(); }); }

void GtkWindowControl::minimize() {
  main_->run([this] {
    if (window_) gtk_window_iconify(window_);
  });
}

bool GtkWindowControl::is_maximized() const {
  bool result = false;
  main_->run([&] { result = maximized_now(); });
  return result;
}

bool GtkWindowControl::is_minimized() const {
  bool result = false;
  main_->run([&] {
    GdkWindow* gdk = window_ ? gtk_widget_get_window(GTK_WIDGET(window_)) : nullptr;
    result = gdk && (gdk_window_get_state(gdk) & GDK_WINDOW_STATE_ICONIFIED);
  });
  return result;
}

void GtkWindowControl::set_size(bridge::LogicalSize size) {
  main_->run([this, size] {
    if (!window_) return;
    // Must come before the new size is recorded, because leaving the emulated state writes the old
    // frame's size into requested_ and resizes to it.
    if (maximized_now()) unmaximize_now();
    // Rounds to whole units and keeps at least 1, as GTK refuses to resize to zero; 0.4 rounds to
    // 0 and becomes 1.
    const int width = std::max(1, static_cast<int>(std::lround(size.width)));
    const int height = std::max(1, static_cast<int>(std::lround(size.height)));
    requested_ = bridge::LogicalSize{static_cast<double>(width), static_cast<double>(height)};
    gtk_window_resize(window_, width, height);
  });
}

bridge::LogicalSize GtkWindowControl::inner_size() const {
  bridge::LogicalSize size;
  main_->run([&] {
    if (!window_) return;
    // A caller that reads the size right after set_size gets the size it asked for, even though
    // the window has not changed yet.
    if (requested_) {
      size = *requested_;
      return;
    }
    int w = 0, h = 0;
    gtk_window_get_size(window_, &w, &h);
    size = {static_cast<double>(w), static_cast<double>(h)};
  });
  return size;
}

void GtkWindowControl::center() { main_->run([this] { center_now(); }); }

void GtkWindowControl::close() {
  // Posted, not run: the window goes away after the caller's reply is out.
  main_->post([this] {
    if (window_) gtk_window_close(window_);
  });
}

double GtkWindowControl::scale_factor() const {
  // This value is the answer when there is no window or the main loop has stopped.
  double factor = 1.0;
  main_->run([&] {
    if (window_) factor = gtk_widget_get_scale_factor(GTK_WIDGET(window_));
  });
  return factor;
}

std::string GtkWindowControl::title() const {
  std::string text;
  main_->run([&] {
    if (window_ && gtk_window_get_title(window_)) text = gtk_window_get_title(window_);
  });
  return text;
}

}  // namespace pw::shell
