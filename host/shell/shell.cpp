#include "shell/shell.hpp"

#include <glib-unix.h>
#include <gtk/gtk.h>

#include <csignal>

#include "headless/recording_desktop.hpp"
#include "host_setup.hpp"
#include "shell/gtk_desktop.hpp"
#include "shell/gtk_window_control.hpp"
#include "shell/raster_choice.hpp"

namespace pw::shell {

std::optional<std::string> run_window(const config::AppContext& ctx, WindowOptions options) {
  choose_raster();
  if (!gtk_init_check(nullptr, nullptr)) return std::string("cannot open the display");
  g_set_prgname(ctx.product_name.c_str());
  g_set_application_name(ctx.product_name.c_str());

  auto main = std::make_shared<MainThread>();
  auto control = std::make_shared<GtkWindowControl>(ctx.window.label, main);
  std::shared_ptr<bridge::Desktop> desktop;
  if (options.automation) {
    // A driven window launches nothing and shows no native dialog that a
    // test could not answer; what would have opened is recorded instead.
    desktop = std::make_shared<headless::RecordingDesktop>();
  } else {
    desktop = std::make_shared<GtkDesktop>(main, [control] { return control->window(); });
  }

  services::ServiceEnv env;
  env.window = control;
  env.desktop = desktop;
  // From a worker: run on the main loop and wait. On the main thread itself
  // (a call straight from the scheme handler): queued, so a dialog never runs
  // nested inside WebKit's request callback.
  env.on_main_thread = [main](std::function<void()> task) {
    if (main->is_current()) main->post(std::move(task));
    else main->run(task);
  };
  HostCore core = build_host_core(ctx, std::move(env));
  {
    AppWindow window(ctx, *core.table, main, control, desktop, options);
    window.show();
    // A stop request (log-out, shutdown, Ctrl+C) closes the window the usual
    // way, so the web view writes its storage before the process ends.
    std::vector<guint> stops;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
      stops.push_back(g_unix_signal_add(
          sig,
          [](gpointer data) -> gboolean {
            if (GtkWindow* w = static_cast<GtkWindowControl*>(data)->window()) gtk_window_close(w);
            else gtk_main_quit();
            return G_SOURCE_CONTINUE;
          },
          control.get()));
    gtk_main();
    for (guint id : stops) g_source_remove(id);
    // Workers still running may ask for the main loop; it is gone.
    main->stop();
  }
  return std::nullopt;
}

}  // namespace pw::shell
