#include "shell/shell.hpp"

#include <gtk/gtk.h>

#include "headless/recording_desktop.hpp"
#include "host_setup.hpp"
#include "shell/gtk_desktop.hpp"
#include "shell/gtk_window_control.hpp"

namespace pw::shell {

std::optional<std::string> run_window(const config::AppContext& ctx, WindowOptions options) {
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
  env.on_main_thread = [main](std::function<void()> task) { main->run(task); };
  HostCore core = build_host_core(ctx, std::move(env));
  {
    AppWindow window(ctx, *core.table, main, control, desktop, options);
    window.show();
    gtk_main();
    // Workers still running may ask for the main loop; it is gone.
    main->stop();
  }
  return std::nullopt;
}

}  // namespace pw::shell
