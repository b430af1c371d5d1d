/*
 * Answers the application's own commands: the arguments are checked on the calling thread, then
 * the compilation is packed into a closure that goes to the runner, or runs inline when no runner
 * was given. The argument helpers return a variant whose index 0 holds the value and index 1 the
 * rejection text, so a bad argument becomes a reply without an exception. The closures own copies
 * of all they use, because the call and the responder are only borrowed while dispatch runs.
 * Printing also needs forward_to to have been called beforehand, since its result travels on as a
 * second command.
 */
#include "app_commands.hpp"

#include <variant>

#include "bridge/base64.hpp"

namespace pw {

using bridge::Json;

std::string greeting(const std::string& name) {
  return "Hello, " + name + "! You've been greeted from the native side.";
}

std::string missing_key_text(const std::string& command, const std::string& key) {
  return "invalid args `" + key + "` for command `" + command + "`: command " + command +
         " missing required key " + key;
}

namespace {

// Describes a JSON value the way a typed JSON reader reports a mismatch.
std::string describe(const Json& v) {
  // Scalars are shown with their value, arrays and objects by kind alone, so a large argument
  // cannot swell the message. dump() keeps the quotes of a string: the text abc becomes string
  // "abc".
  switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return std::string("boolean `") + (v.get<bool>() ? "true" : "false") + "`";
    case Json::value_t::number_integer: return "integer `" + v.dump() + "`";
    case Json::value_t::number_unsigned: return "integer `" + v.dump() + "`";
    case Json::value_t::number_float: return "floating point `" + v.dump() + "`";
    case Json::value_t::string: return "string " + v.dump();
    case Json::value_t::array: return "sequence";
    case Json::value_t::object: return "map";
    default: return "value";
  }
}

// Reads a required string argument; on failure answers the rejection text.
std::variant<std::string, std::string> required_string(const Json& args, const std::string& command,
                                                       const std::string& key) {
  // Args that are not an object count as lacking the key. The index has to be spelled out because
  // both alternatives are std::string, so the type alone could not choose between them.
  if (!args.is_object() || !args.contains(key)) return std::variant<std::string, std::string>(std::in_place_index<1>, missing_key_text(command, key));
  const Json& v = args.at(key);
  // A null value is a wrong type here, not a missing key, and is reported as "invalid type: null,
  // expected a string".
  if (!v.is_string())
    return std::variant<std::string, std::string>(std::in_place_index<1>, wrong_type_text(command, key, v, "a string"));
  return std::variant<std::string, std::string>(std::in_place_index<0>, v.get<std::string>());
}

// Reads an optional string argument: missing or null is absent.
std::variant<std::optional<std::string>, std::string> optional_string(const Json& args,
                                                                      const std::string& command,
                                                                      const std::string& key) {
  using R = std::variant<std::optional<std::string>, std::string>;
  if (!args.is_object() || !args.contains(key) || args.at(key).is_null()) return R(std::in_place_index<0>, std::nullopt);
  const Json& v = args.at(key);
  if (!v.is_string()) return R(std::in_place_index<1>, wrong_type_text(command, key, v, "a string"));
  return R(std::in_place_index<0>, v.get<std::string>());
}

}  // namespace

// For greet with {"name": 5} the result is: invalid args `name` for command `greet`: invalid type:
// integer `5`, expected a string.
std::string wrong_type_text(const std::string& command, const std::string& key, const Json& value,
                            const std::string& expected) {
  return "invalid args `" + key + "` for command `" + command + "`: invalid type: " + describe(value) +
         ", expected " + expected;
}

AppCommands::AppCommands(std::shared_ptr<documents::DocumentCompiler> compiler, BodyRunner runner)
    : compiler_(std::move(compiler)), runner_(std::move(runner)) {}

bool AppCommands::dispatch(bridge::Call& call, bridge::Responder& respond) {
  const std::string& name = call.command;
  if (name == "greet") {
    auto arg = required_string(call.args, name, "name");
    if (arg.index() == 1) respond(bridge::reject(std::get<1>(arg)));
    else respond(Json(greeting(std::get<0>(arg))));
    return true;
  }
  const bool pdf = name == "compile_typst";
  const bool svg = name == "compile_typst_svg";
  const bool print = name == "print_typst";
  // Unknown names leave before any argument is read, so the caller can still answer them with the
  // untouched responder.
  if (!pdf && !svg && !print) return false;

  auto source = required_string(call.args, name, "source");
  if (source.index() == 1) {
    respond(bridge::reject(std::get<1>(source)));
    return true;
  }
  auto data = optional_string(call.args, name, "data");
  if (data.index() == 1) {
    respond(bridge::reject(std::get<1>(data)));
    return true;
  }
  // Read for compile_typst_svg alone; the other commands ignore a `preview` argument, even a
  // mistyped one.
  std::optional<std::string> preview;
  if (svg) {
    auto named = optional_string(call.args, name, "preview");
    if (named.index() == 1) {
      respond(bridge::reject(std::get<1>(named)));
      return true;
    }
    preview = std::get<0>(std::move(named));
  }
  Json payload = Json::object();
  // Indexing args is fine at this point because required_string has already turned away anything
  // but an object. A missing or null payload stays the empty object, which later receives the PDF.
  if (print && call.args.contains("payload") && !call.args.at("payload").is_null()) {
    payload = call.args.at("payload");
    if (!payload.is_object()) {
      respond(bridge::reject(wrong_type_text(name, "payload", payload, "a map")));
      return true;
    }
  }
  // Tested after the arguments, so a call with a bad argument hears about that first, whether or
  // not a compiler exists.
  if (!compiler_) {
    respond(bridge::reject("the document compiler is not available"));
    return true;
  }
  if (print) {
    if (!forward_) {
      respond(bridge::reject("printing is not available"));
      return true;
    }
    // The job may run after dispatch has returned, hence the captured copies, including the
    // forwarder itself. It is mutable because it fills in the payload and then moves it out.
    auto job = [compiler = compiler_, forward = forward_, src = std::get<0>(std::move(source)),
                input = std::get<0>(std::move(data)), payload = std::move(payload), caller = call.caller,
                page = call.page_id, respond]() mutable {
      auto result = compiler->compile_pdf(src, input);
      if (auto* err = std::get_if<documents::CompileError>(&result)) {
        respond(bridge::reject(err->message));
        return;
      }
      // Replaces any `data` member the caller put in the payload.
      payload["data"] = bridge::base64_encode(std::get<bridge::Bytes>(result));
      // The new call keeps the sender's identity and page, so it is judged as that sender's. It
      // also takes over the responder: the printer command's answer becomes the answer to
      // print_typst, and this job sends none of its own on success.
      bridge::Call printing;
      printing.command = "plugin:printer|print_pdf_data";
      printing.args = Json{{"payload", std::move(payload)}};
      printing.caller = std::move(caller);
      printing.page_id = page;
      forward(std::move(printing), respond);
    };
    if (runner_) runner_(std::move(job));
    else job();
    return true;
  }
  // Stopped at once, also while still queued, when a newer preview replaces it.
  std::shared_ptr<process::StopSignal> stop;
  // Page 7 with preview "invoice" gives "7|invoice". The digits end at the first bar, so a bar
  // inside the preview's name cannot make the keys of two pages coincide.
  const std::string preview_key = preview ? std::to_string(call.page_id) + "|" + *preview : std::string();
  // Registered here rather than in the body, so precedence follows the order in which calls
  // arrive, not the order in which workers pick them up. An empty preview name still counts as a
  // preview.
  if (preview) stop = previews_->begin(preview_key);
  auto body = [compiler = compiler_, previews = previews_, preview_key, stop, pdf,
               src = std::get<0>(std::move(source)), input = std::get<0>(std::move(data)), respond]() {
    if (pdf) {
      auto result = compiler->compile_pdf(src, input);
      if (auto* err = std::get_if<documents::CompileError>(&result)) {
        respond(bridge::reject(err->message));
        return;
      }
      // Raw bytes: the window's transport hands them to the page as they are.
      respond(std::get<bridge::Bytes>(std::move(result)));
    } else {
      auto result = stop ? compiler->compile_preview_svg(src, input, stop) : compiler->compile_svg(src, input);
      // Comes before the error test so that the registration ends after a failed or stopped
      // compilation as well as after a successful one.
      if (stop) previews->end(preview_key, stop);
      if (auto* err = std::get_if<documents::CompileError>(&result)) {
        respond(bridge::reject(err->message));
        return;
      }
      respond(Json(std::get<std::string>(std::move(result))));
    }
  };
  if (runner_) runner_(std::move(body));
  else body();
  return true;
}

}  // namespace pw
