/*
 * Builds the application's one GTK window around a WebKit view and links it to the rest of the
 * host. The constructor makes the scheme handler, web context, view and window in that order,
 * because each step uses what the one before it made; show() then starts the first load. The
 * static signal handlers receive the AppWindow as their data pointer: they judge navigations, give
 * each new page a fresh id, and record the button state that window_action() needs to start a
 * move. When the user or the page closes the window, on_window_destroy() clears the widget
 * pointers and ends the main loop.
 */
#include "shell/app_window.hpp"

#include <glib/gstdio.h>

#include "config/page_scripts.hpp"
#include "shell/embedded_icons.hpp"
#include "shell/origin.hpp"
#include "shell/security_policy.hpp"
#include "shell/shell_scripts.hpp"

namespace pw::shell {

namespace {

// Width of the band along the window's edges that resizes it.
constexpr int kEdge = 5;
// Corners are squares larger than the band is wide, which makes the diagonal grips easier to hit.
constexpr int kCorner = 12;

// Gives <base>/<identifier>/webview. GLib allocates the path, so it is copied into the string and
// then freed.
std::string user_dir(const char* base, const std::string& identifier) {
  gchar* path = g_build_filename(base, identifier.c_str(), "webview", nullptr);
  std::string out = path;
  g_free(path);
  return out;
}

// Decodes the embedded PNGs. The caller owns the list and one reference to each image; an icon
// that cannot be decoded is skipped, and the result is null when none can.
GList* load_icons() {
  GList* list = nullptr;
  for (auto png : icon_pngs()) {
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
    if (!loader) continue;
    if (gdk_pixbuf_loader_write(loader, png.data(), png.size(), nullptr) && gdk_pixbuf_loader_close(loader, nullptr)) {
      // The loader owns the pixbuf it returns, so the list needs a reference of its own to outlive
      // the loader.
      if (GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader)) list = g_list_append(list, g_object_ref(pixbuf));
    } else {
      // A loader must be closed before it is released, also when its data was bad.
      gdk_pixbuf_loader_close(loader, nullptr);
    }
    g_object_unref(loader);
  }
  return list;
}

}  // namespace

AppWindow::AppWindow(const config::AppContext& ctx, const bridge::CommandTable& table,
                     std::shared_ptr<MainThread> main, std::shared_ptr<GtkWindowControl> control,
                     std::shared_ptr<bridge::Desktop> desktop, WindowOptions options)
    : ctx_(ctx),
      table_(table),
      main_(std::move(main)),
      control_(std::move(control)),
      desktop_(std::move(desktop)),
      options_(options) {
  // Made first because build_context() installs it. It gets callbacks instead of values because
  // the page id changes with every load and has to be read when a request arrives.
  scheme_ = std::make_unique<SchemeHandler>(
      ctx_.files, ctx_.origin(), table_, main_, [this](WebKitWebView* view) { return view_info(view); },
      [this](const std::string& action) { window_action(action); });
  build_context();
  build_view();
  build_window();
}

AppWindow::~AppWindow() {
  if (window_) {
    // Disconnecting first keeps on_window_destroy() from running on a half-destroyed object and
    // from quitting the main loop. If the window was closed earlier, window_ is already null and
    // only the two references below are left to drop.
    g_signal_handlers_disconnect_by_data(window_, this);
    gtk_widget_destroy(window_);
  }
  if (content_) g_object_unref(content_);
  if (context_) {
    g_signal_handlers_disconnect_by_data(context_, this);
    g_object_unref(context_);
  }
}

void AppWindow::build_context() {
  // Real folders, so web storage and IndexedDB survive restarts.
  const std::string data = user_dir(g_get_user_data_dir(), ctx_.identifier);
  const std::string cache = user_dir(g_get_user_cache_dir(), ctx_.identifier);
  // Mode 0700 keeps the folders created here private to the user.
  g_mkdir_with_parents(data.c_str(), 0700);
  g_mkdir_with_parents(cache.c_str(), 0700);
  WebKitWebsiteDataManager* data_manager = webkit_website_data_manager_new(
      "base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(), nullptr);
  context_ = WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", data_manager, nullptr));
  // The context holds its own reference to the data manager, so the local one is dropped.
  g_object_unref(data_manager);
  webkit_web_context_set_cache_model(context_, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  // The scheme has to be known to the context before show() loads the first page through it.
  scheme_->install(context_, ctx_.scheme);
  if (options_.automation) {
    webkit_web_context_set_automation_allowed(context_, TRUE);
    g_signal_connect(context_, "automation-started", G_CALLBACK(on_automation_started), this);
  }

  content_ = webkit_user_content_manager_new();
  // Only the application's own pages get the page scripts.
  const std::string own = ctx_.origin() + "/*";
  // WebKit expects a null-terminated array of URL patterns. Both strings only need to live until
  // the scripts are created.
  const gchar* allow[] = {own.c_str(), nullptr};
  std::vector<std::string> scripts = config::page_scripts();
  scripts.push_back(drag_region_script());
  for (const auto& source : scripts) {
    // Injected at document start, so these scripts run before any script of the page itself, and
    // in the top frame only, so embedded frames do not get them.
    WebKitUserScript* script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
    webkit_user_content_manager_add_script(content_, script);
    webkit_user_script_unref(script);
  }
}

void AppWindow::build_view() {
  WebKitSettings* settings = webkit_settings_new();
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  webkit_settings_set_enable_back_forward_navigation_gestures(settings, FALSE);
  if (options_.automation) webkit_settings_set_enable_write_console_messages_to_stdout(settings, TRUE);
  // The context and the automation flag can be set only while the view is being constructed, hence
  // g_object_new. The view starts with a floating reference, which the overlay takes over in
  // build_window().
  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_, "user-content-manager", content_,
                                       "settings", settings, "is-controlled-by-automation",
                                       options_.automation ? TRUE : FALSE, nullptr));
  g_object_unref(settings);
  g_signal_connect(view_, "decide-policy", G_CALLBACK(on_decide_policy), this);
  g_signal_connect(view_, "load-changed", G_CALLBACK(on_load_changed), this);
  g_signal_connect(view_, "web-process-terminated", G_CALLBACK(on_web_process_terminated), this);
  g_signal_connect(view_, "close", G_CALLBACK(on_view_close), this);
  gtk_widget_add_events(GTK_WIDGET(view_), GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK);
  g_signal_connect(view_, "button-press-event", G_CALLBACK(on_view_button), this);
  g_signal_connect(view_, "button-release-event", G_CALLBACK(on_view_button), this);
}

void AppWindow::build_window() {
  const auto& w = ctx_.window;
  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWindow* window = GTK_WINDOW(window_);
  gtk_window_set_title(window, w.title.c_str());
  // show() maximises the window, so this size applies once it is restored.
  gtk_window_set_default_size(window, w.width, w.height);
  gtk_window_set_decorated(window, w.decorations ? TRUE : FALSE);
  gtk_window_set_resizable(window, w.resizable ? TRUE : FALSE);
  if (w.centered) gtk_window_set_position(window, GTK_WIN_POS_CENTER);
  if (GList* icons = load_icons()) {
    gtk_window_set_icon_list(window, icons);
    // GTK takes its own references to the icons, so the list and the references from load_icons()
    // are released here.
    g_list_free_full(icons, g_object_unref);
  }
  GtkWidget* overlay = gtk_overlay_new();
  gtk_container_add(GTK_CONTAINER(overlay), GTK_WIDGET(view_));
  // A decorated window is resized by its frame; only a bare, resizable one needs handles of its
  // own. They lie above the page in the overlay.
  if (!w.decorations && w.resizable) add_edge_handles(GTK_OVERLAY(overlay));
  gtk_container_add(GTK_CONTAINER(window_), overlay);
  g_signal_connect(window_, "destroy", G_CALLBACK(on_window_destroy), this);
  // The control needs the window before show() asks it to maximise.
  control_->attach(window);
  control_->on_state_changed([this](bool maximized) {
    // A maximised window has no edge to drag, and visible handles would take clicks meant for the
    // page's border. After the window is destroyed the list is empty, so a late state change
    // touches no freed widget.
    for (GtkWidget* edge : edges_) gtk_widget_set_visible(edge, !maximized);
  });
}

void AppWindow::add_edge_handles(GtkOverlay* overlay) {
  struct Handle {
    GdkWindowEdge edge;
    GtkAlign h, v;
    int width, height;
    const char* cursor;
  };
  // A size of -1 leaves that direction to GTK_ALIGN_FILL. The corners come after the edges because
  // later overlays lie on top: at the top left, the 12 by 12 corner covers the first 12 pixels of
  // the 5 pixel north band.
  const Handle handles[] = {
      {GDK_WINDOW_EDGE_NORTH, GTK_ALIGN_FILL, GTK_ALIGN_START, -1, kEdge, "n-resize"},
      {GDK_WINDOW_EDGE_SOUTH, GTK_ALIGN_FILL, GTK_ALIGN_END, -1, kEdge, "s-resize"},
      {GDK_WINDOW_EDGE_WEST, GTK_ALIGN_START, GTK_ALIGN_FILL, kEdge, -1, "w-resize"},
      {GDK_WINDOW_EDGE_EAST, GTK_ALIGN_END, GTK_ALIGN_FILL, kEdge, -1, "e-resize"},
      {GDK_WINDOW_EDGE_NORTH_WEST, GTK_ALIGN_START, GTK_ALIGN_START, kCorner, kCorner, "nw-resize"},
      {GDK_WINDOW_EDGE_NORTH_EAST, GTK_ALIGN_END, GTK_ALIGN_START, kCorner, kCorner, "ne-resize"},
      {GDK_WINDOW_EDGE_SOUTH_WEST, GTK_ALIGN_START, GTK_ALIGN_END, kCorner, kCorner, "sw-resize"},
      {GDK_WINDOW_EDGE_SOUTH_EAST, GTK_ALIGN_END, GTK_ALIGN_END, kCorner, kCorner, "se-resize"},
  };
  for (const auto& h : handles) {
    GtkWidget* box = gtk_event_box_new();
    // Without a visible window the box catches input but paints nothing, so the page shows
    // through.
    gtk_event_box_set_visible_window(GTK_EVENT_BOX(box), FALSE);
    gtk_widget_set_halign(box, h.h);
    gtk_widget_set_valign(box, h.v);
    gtk_widget_set_size_request(box, h.width, h.height);
    gtk_widget_add_events(box, GDK_BUTTON_PRESS_MASK);
    // GDK_WINDOW_EDGE_NORTH_WEST is 0 and is therefore stored as a null pointer. on_edge_press()
    // reads it back as 0, so null must not be taken there to mean a missing edge.
    g_object_set_data(G_OBJECT(box), "pw-edge", GINT_TO_POINTER(static_cast<int>(h.edge)));
    // The names are string literals that live as long as the program, so no copy or free function
    // is needed; the cast only satisfies the untyped pointer.
    g_object_set_data(G_OBJECT(box), "pw-cursor", const_cast<char*>(h.cursor));
    g_signal_connect(box, "button-press-event", G_CALLBACK(on_edge_press), this);
    // A cursor belongs to a GdkWindow, which does not exist until the widget is realized.
    g_signal_connect(box, "realize", G_CALLBACK(+[](GtkWidget* widget, gpointer) {
                       // The overlay gives each handle a window of its own; its
                       // cursor shows which way the edge resizes.
                       GdkWindow* gdk = gtk_widget_get_window(widget);
                       const char* name = static_cast<const char*>(g_object_get_data(G_OBJECT(widget), "pw-cursor"));
                       if (!gdk || !name) return;
                       if (GdkCursor* cursor = gdk_cursor_new_from_name(gdk_window_get_display(gdk), name)) {
                         gdk_window_set_cursor(gdk, cursor);
                         g_object_unref(cursor);
                       }
                     }),
                     nullptr);
    gtk_overlay_add_overlay(overlay, box);
    edges_.push_back(box);
  }
}

void AppWindow::show() {
  // The interface works maximised; maximised before it is first shown, the
  // page is laid out once at its final size and paints without waiting for a
  // window command first.
  gtk_widget_realize(window_);
  control_->maximize_now();
  const std::string start = ctx_.origin() + "/" + ctx_.window.content;
  webkit_web_view_load_uri(view_, start.c_str());
  gtk_widget_show_all(window_);
  // With the focus on the view, typing reaches the page without a click first.
  gtk_widget_grab_focus(GTK_WIDGET(view_));
}

// Only the application's own view gets a label and page id; any other gets an empty ViewInfo.
ViewInfo AppWindow::view_info(WebKitWebView* view) const {
  if (view != view_) return {};
  return {ctx_.window.label, page_id_};
}

void AppWindow::page_changed() {
  // Id 0 means that no page has been there yet. Going from 0 to 1 releases nothing; going from 1
  // to 2 reports page 1 as gone. The id is raised first, so view_info() already answers with the
  // new page while the old one is being released.
  const std::uint64_t old = page_id_;
  ++page_id_;
  // What the old page left open (a transaction) is released.
  if (old != 0) table_.page_gone(old);
}

void AppWindow::window_action(const std::string& action) {
  if (!window_) return;
  GtkWindow* window = GTK_WINDOW(window_);
  if (action == "toggle-maximize") {
    control_->toggle_maximize_now();
    return;
  }
  // The request reaches the host some time after the press, and the button may be up again by
  // then; a move started at that point would have no release to end it. Unknown actions end here
  // too.
  if (action != "start-move" || !primary_down_ || !control_->movable_now()) return;
  GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(window_));
  GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
  if (!pointer) return;
  int x = 0, y = 0;
  // The press event is no longer at hand, so the pointer's current position in root coordinates is
  // read instead.
  gdk_device_get_position(pointer, nullptr, &x, &y);
  // The window manager takes over the pointer during the move, so the view may never see the
  // release. Clearing the flag here also stops one press from starting two moves.
  primary_down_ = false;
  gtk_window_begin_move_drag(window, GDK_BUTTON_PRIMARY, x, y, press_time_);
}

gboolean AppWindow::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                     gpointer self) {
  auto* me = static_cast<AppWindow*>(self);
  // FALSE leaves the other decision types, such as responses, to WebKit's default handling.
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
    return FALSE;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  WebKitURIRequest* request = webkit_navigation_action_get_request(action);
  const char* uri = webkit_uri_request_get_uri(request);
  const Navigation verdict = decide_navigation(uri ? uri : "", me->ctx_.origin());
  // The one window never opens another.
  if (verdict == Navigation::Allow && type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
    webkit_policy_decision_use(decision);
    return TRUE;
  }
  // Reached for refused addresses, for external ones, and for every request for a new window, even
  // one whose address is allowed.
  webkit_policy_decision_ignore(decision);
  // A link leaves for the desktop only after a real user action, so a script cannot open addresses
  // outside by itself.
  if (verdict == Navigation::OpenExternally && webkit_navigation_action_is_user_gesture(action))
    me->desktop_->open_url(uri, std::nullopt);
  return TRUE;
}

void AppWindow::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
  // Commit is the moment the new document replaces the old one. A load that fails before it leaves
  // the current page and its id in place.
  if (event == WEBKIT_LOAD_COMMITTED) static_cast<AppWindow*>(self)->page_changed();
}

void AppWindow::on_web_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason, gpointer self) {
  auto* me = static_cast<AppWindow*>(self);
  // The page died without a new one being committed, so its open work is released here. The reload
  // below raises the id again at its own commit: 3 becomes 4 now and 5 then.
  me->page_changed();
  // While closing, a reload would bring back the process that on_window_destroy() has just ended.
  if (!me->options_.automation && !me->closing_) webkit_web_view_reload(view);
}

void AppWindow::on_view_close(WebKitWebView*, gpointer self) {
  auto* me = static_cast<AppWindow*>(self);
  // Only the destruction is started here; on_window_destroy() does the rest, the same as for any
  // other way of closing.
  if (me->window_) gtk_widget_destroy(me->window_);
}

gboolean AppWindow::on_view_button(GtkWidget*, GdkEventButton* event, gpointer self) {
  auto* me = static_cast<AppWindow*>(self);
  if (event->button == GDK_BUTTON_PRIMARY) {
    // GTK reports a double click as an extra GDK_2BUTTON_PRESS after the second press, with the
    // button still down, so it counts as held. A release clears the flag.
    me->primary_down_ = event->type == GDK_BUTTON_PRESS || event->type == GDK_2BUTTON_PRESS;
    // The time is kept from the press, not the release, because window_action() passes it on as
    // the time of the event that began the move.
    if (me->primary_down_) me->press_time_ = event->time;
  }
  return FALSE;  // the page still gets every click
}

gboolean AppWindow::on_edge_press(GtkWidget* widget, GdkEventButton* event, gpointer self) {
  auto* me = static_cast<AppWindow*>(self);
  // Double clicks also arrive as events of their own type; only the plain press starts a resize.
  // FALSE lets GTK pass the event on.
  if (event->button != GDK_BUTTON_PRIMARY || event->type != GDK_BUTTON_PRESS || !me->window_) return FALSE;
  if (!me->control_->resizable_now()) return FALSE;
  const auto edge = static_cast<GdkWindowEdge>(GPOINTER_TO_INT(g_object_get_data(G_OBJECT(widget), "pw-edge")));
  me->control_->forget_requested_size();
  gtk_window_begin_resize_drag(GTK_WINDOW(me->window_), edge, static_cast<gint>(event->button),
                               static_cast<gint>(event->x_root), static_cast<gint>(event->y_root), event->time);
  return TRUE;
}

void AppWindow::on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer self) {
  auto* me = static_cast<AppWindow*>(self);
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, me->ctx_.product_name.c_str());
  // Parts that the version text lacks keep their zero: "1.4" gives 1, 4, 0.
  unsigned major = 0, minor = 0, micro = 0;
  std::sscanf(me->ctx_.version.c_str(), "%u.%u.%u", &major, &minor, &micro);
  webkit_application_info_set_version(info, major, minor, micro);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_web_view), me);
}

// Hands the automation session the existing view, created with the automation flag, so a driver
// works on the real window instead of a second one.
WebKitWebView* AppWindow::on_create_web_view(WebKitAutomationSession*, gpointer self) {
  return static_cast<AppWindow*>(self)->view_;
}

void AppWindow::on_window_destroy(GtkWidget*, gpointer self) {
  auto* me = static_cast<AppWindow*>(self);
  // A page busy in a long script does not notice the host going and would
  // spin on, adopted by init; its storage is already with the network
  // process, so ending it loses nothing.
  me->closing_ = true;
  if (me->view_) webkit_web_view_terminate_web_process(WEBKIT_WEB_VIEW(me->view_));
  // GTK is about to free these widgets. The other methods take a null window_ to mean closed, and
  // the destructor then skips destroying it a second time.
  me->window_ = nullptr;
  me->view_ = nullptr;
  me->edges_.clear();
  gtk_main_quit();
}

}  // namespace pw::shell
