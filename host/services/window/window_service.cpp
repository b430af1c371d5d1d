/*
 * Answers window commands by finding the name in a static table of functions and running the match
 * against the one window. The handler first checks that the command is known and that the label
 * names this window, then passes a self-contained task to the main-thread runner; the task
 * computes the reply and sends it. Sizes travel to the window in logical units, whichever unit the
 * request used, while size queries are answered in physical pixels.
 */
#include "services/window/window_service.hpp"

#include <cmath>
#include <map>
#include <optional>

namespace pw::services {

namespace {

using bridge::Json;
using bridge::Reply;
using bridge::WindowControl;

// Settings of the one window that never change while it runs: no system
// frame, every other flag the shell's default.
constexpr bool kDecorated = false;

using Action = std::function<Reply(WindowControl&, const Json& args)>;

// Commands that only act answer JSON null, so the caller can tell success from a rejection.
Reply nothing() { return Json(nullptr); }

// Rounds to the nearest whole pixel, halves upward: at scale 1.5 a logical width of 333 gives
// 499.5 and is answered as 500.
Json physical(const WindowControl& w, bridge::LogicalSize size) {
  const double scale = w.scale_factor();
  return {{"width", static_cast<long long>(std::lround(size.width * scale))},
          {"height", static_cast<long long>(std::lround(size.height * scale))}};
}

// Accepts finite numbers above 0 and up to 100000 inclusive; a numeric string is refused, not
// converted. The limit applies to the number as sent, so a physical size is checked before it is
// divided by the scale.
std::optional<double> positive(const Json& v) {
  if (!v.is_number()) return std::nullopt;
  const double d = v.get<double>();
  if (!std::isfinite(d) || d <= 0 || d > 100000) return std::nullopt;
  return d;
}

// `value` is {Logical: {width, height}} or {Physical: {width, height}}.
Reply set_size(WindowControl& w, const Json& args) {
  const char* shape = "set_size needs a value of the form {Logical: {width, height}}";
  const auto value = args.find("value");
  // Exactly one key is required, so a value with both Logical and Physical is refused instead of
  // one being picked, and begin() below has an entry to read.
  if (value == args.end() || !value->is_object() || value->size() != 1) return bridge::reject(shape);
  const std::string unit = value->begin().key();
  const Json& size = value->begin().value();
  if ((unit != "Logical" && unit != "Physical") || !size.is_object()) return bridge::reject(shape);
  // A missing member becomes null here, which positive refuses, so absent and non-positive sizes
  // share one message.
  auto width = positive(size.value("width", Json()));
  auto height = positive(size.value("height", Json()));
  if (!width || !height) return bridge::reject("set_size needs a positive width and height");
  // A physical width of 1500 at scale 1.25 becomes 1200 logical; logical sizes are divided by 1.0
  // and stay as sent.
  const double scale = unit == "Physical" ? w.scale_factor() : 1.0;
  // A maximised window would keep its maximised size; leave that state first.
  if (w.is_maximized()) w.unmaximize();
  w.set_size({*width / scale, *height / scale});
  return nothing();
}

Reply unavailable(const std::string& what) { return bridge::reject(what + " is not available for this window"); }

const std::map<std::string, Action>& actions() {
  // Built once, on the first call, and constant from then on, so the iterator that handle takes
  // stays valid. A name without an entry here makes handle return false.
  static const std::map<std::string, Action> table = {
      {"maximize", [](WindowControl& w, const Json&) { w.maximize(); return nothing(); }},
      {"minimize", [](WindowControl& w, const Json&) { w.minimize(); return nothing(); }},
      {"internal_toggle_maximize",
       [](WindowControl& w, const Json&) {
         if (w.is_maximized()) w.unmaximize();
         else w.maximize();
         return nothing();
       }},
      {"set_size", set_size},
      {"center", [](WindowControl& w, const Json&) { w.center(); return nothing(); }},
      {"close", [](WindowControl& w, const Json&) { w.close(); return nothing(); }},
      {"is_maximized", [](WindowControl& w, const Json&) -> Reply { return Json(w.is_maximized()); }},
      {"is_minimized", [](WindowControl& w, const Json&) -> Reply { return Json(w.is_minimized()); }},
      {"inner_size", [](WindowControl& w, const Json&) -> Reply { return physical(w, w.inner_size()); }},
      // Without a system frame the outer size is the inner size.
      {"outer_size", [](WindowControl& w, const Json&) -> Reply { return physical(w, w.inner_size()); }},
      {"scale_factor", [](WindowControl& w, const Json&) -> Reply { return Json(w.scale_factor()); }},
      {"title", [](WindowControl& w, const Json&) -> Reply { return Json(w.title()); }},
      {"is_decorated", [](WindowControl&, const Json&) -> Reply { return Json(kDecorated); }},
      {"is_resizable", [](WindowControl&, const Json&) -> Reply { return Json(true); }},
      {"is_maximizable", [](WindowControl&, const Json&) -> Reply { return Json(true); }},
      {"is_minimizable", [](WindowControl&, const Json&) -> Reply { return Json(true); }},
      {"is_closable", [](WindowControl&, const Json&) -> Reply { return Json(true); }},
      {"is_visible", [](WindowControl&, const Json&) -> Reply { return Json(true); }},
      {"is_enabled", [](WindowControl&, const Json&) -> Reply { return Json(true); }},
      {"is_focused", [](WindowControl&, const Json&) -> Reply { return Json(true); }},
      {"is_always_on_top", [](WindowControl&, const Json&) -> Reply { return Json(false); }},
      {"is_fullscreen", [](WindowControl&, const Json&) -> Reply { return Json(false); }},
      {"theme", [](WindowControl&, const Json&) -> Reply { return Json("light"); }},
      {"current_monitor", [](WindowControl&, const Json&) -> Reply { return Json(nullptr); }},
      {"primary_monitor", [](WindowControl&, const Json&) -> Reply { return Json(nullptr); }},
      {"monitor_from_point", [](WindowControl&, const Json&) -> Reply { return Json(nullptr); }},
      {"available_monitors", [](WindowControl&, const Json&) -> Reply { return Json::array(); }},
      {"inner_position", [](WindowControl&, const Json&) { return unavailable("inner_position"); }},
      {"outer_position", [](WindowControl&, const Json&) { return unavailable("outer_position"); }},
      {"cursor_position", [](WindowControl&, const Json&) { return unavailable("cursor_position"); }},
      {"activity_name", [](WindowControl&, const Json&) { return unavailable("activity_name"); }},
      {"scene_identifier", [](WindowControl&, const Json&) { return unavailable("scene_identifier"); }},
  };
  return table;
}

}  // namespace

WindowService::WindowService(std::shared_ptr<bridge::WindowControl> window, MainThread on_main_thread)
    : window_(std::move(window)), on_main_thread_(std::move(on_main_thread)) {}

bool WindowService::handle(const std::string& command, bridge::Call call, const bridge::Scopes&,
                           bridge::Responder respond) {
  if (command == "get_all_windows") {
    respond(window_ ? Json::array({window_->label()}) : Json::array());
    return true;
  }
  const auto action = actions().find(command);
  if (action == actions().end()) return false;

  const Json label = call.args.value("label", Json());
  if (!label.is_string()) {
    respond(bridge::reject(command + " needs the label of the window"));
    return true;
  }
  // The null test comes first, so a missing window gives the same reply as a wrong label and is
  // not dereferenced.
  if (!window_ || label.get<std::string>() != window_->label()) {
    respond(bridge::reject("window not found: " + label.get<std::string>()));
    return true;
  }
  // The task may run after handle has returned, so it holds its own share of the window, a copy of
  // the function and the moved arguments. call.args must not be read after this line.
  auto task = [window = window_, run = action->second, args = std::move(call.args), respond]() {
    respond(run(*window, args));
  };
  // Without a runner the task runs right here, and the reply is sent before handle returns.
  if (on_main_thread_) on_main_thread_(std::move(task));
  else task();
  // True means the command was taken, even if its reply is a rejection or comes later.
  return true;
}

}  // namespace pw::services
