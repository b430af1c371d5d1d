/*
 * Answers the message, open and save commands by checking the arguments, then handing the desktop
 * call to the main thread when a function for that was given. Other commands are declined with
 * false and no response. For its own commands it returns true, and the response is either a
 * rejection sent at once or the result sent by the task after the desktop call returns.
 */
#include "services/dialog/dialog_service.hpp"

#include <filesystem>
#include <optional>

namespace pw::services {

namespace {

using bridge::Json;

// A missing field and one of the wrong type are treated alike, so callers fall back to their
// defaults.
std::optional<std::string> optional_text(const Json& object, const char* name) {
  if (!object.is_object()) return std::nullopt;
  const auto it = object.find(name);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// Only a JSON true counts; 1 or "true" reads as false.
bool flag(const Json& object, const char* name) {
  if (!object.is_object()) return false;
  const auto it = object.find(name);
  return it != object.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

DialogService::DialogService(std::shared_ptr<bridge::Desktop> desktop, MainThread on_main_thread,
                             std::string default_title)
    : desktop_(std::move(desktop)), on_main_thread_(std::move(on_main_thread)), default_title_(std::move(default_title)) {}

void DialogService::run(std::function<void()> task) const {
  // Without a main-thread function the task runs right here, so the response is sent before
  // handle() returns.
  if (on_main_thread_) on_main_thread_(std::move(task));
  else task();
}

bool DialogService::handle(const std::string& command, bridge::Call call, const bridge::Scopes&,
                           bridge::Responder respond) {
  if (command != "message" && command != "open" && command != "save") return false;
  if (command == "save") {
    respond(bridge::reject("the save dialog is not supported"));
    return true;
  }
  if (!desktop_) {
    respond(bridge::reject("no desktop is available to show a dialog"));
    return true;
  }

  if (command == "message") {
    const auto it = call.args.find("message");
    if (it == call.args.end() || !(it->is_string() || it->is_number() || it->is_boolean())) {
      respond(bridge::reject("message needs the text to show"));
      return true;
    }
    // Numbers and booleans are shown as their JSON text, such as 12 or true.
    std::string text = it->is_string() ? it->get<std::string>() : it->dump();
    std::string title = optional_text(call.args, "title").value_or(default_title_);
    std::string kind = optional_text(call.args, "kind").value_or("info");
    if (kind != "info" && kind != "warning" && kind != "error") kind = "info";
    // Everything is captured by value because the task may run after handle() has returned; the
    // shared pointer keeps the desktop alive until then.
    run([desktop = desktop_, title = std::move(title), text = std::move(text), kind = std::move(kind), respond] {
      desktop->message(title, text, kind);
      respond(Json(nullptr));
    });
    return true;
  }

  // open: only the folder chooser exists.
  const Json options = call.args.value("options", Json::object());
  if (!flag(options, "directory")) {
    respond(bridge::reject("only choosing a folder is supported (options.directory must be true)"));
    return true;
  }
  const bool multiple = flag(options, "multiple");
  auto title = optional_text(options, "title");
  std::optional<std::filesystem::path> start;
  // An empty defaultPath counts as none given.
  if (auto p = optional_text(options, "defaultPath"); p && !p->empty()) start = std::filesystem::path(*p);
  run([desktop = desktop_, title = std::move(title), start = std::move(start), multiple, respond] {
    auto chosen = desktop->choose_folder(title, start);
    // Null means the chooser was cancelled, with multiple set or not. Since one folder at most is
    // chosen, multiple only changes the shape: "/tmp" becomes ["/tmp"].
    if (!chosen) respond(Json(nullptr));
    else if (multiple) respond(Json::array({chosen->string()}));
    else respond(Json(chosen->string()));
  });
  return true;
}

}  // namespace pw::services
