/*
 * Translates between HTTP-shaped requests and bridge calls without touching the window system. A
 * request passes through ipc_command for its name, then its content type decides whether the body
 * is kept as raw bytes or parsed as JSON arguments. The reply's variant picks the status and
 * content type on the way back.
 */
#include "shell/ipc_request.hpp"

#include "config/embedded_files.hpp"

namespace pw::shell {

namespace {

bridge::Bytes to_bytes(const std::string& s) { return bridge::Bytes(s.begin(), s.end()); }

// Parameters after the first semicolon are ignored, so "application/octet-stream; x=1" matches
// too. The comparison is case-sensitive.
bool is_octet_stream(const std::string& content_type) {
  const std::string_view t(content_type);
  return t.substr(0, t.find(';')) == "application/octet-stream";
}

}  // namespace

std::optional<std::string> ipc_command(const std::string& path) {
  if (path.rfind(kIpcPrefix, 0) != 0) return std::nullopt;
  // Decoding comes after the prefix check, so an escaped slash in the prefix does not match. A
  // bare "/ipc/" names no command.
  std::string name = config::percent_decode(path.substr(kIpcPrefix.size()));
  if (name.empty()) return std::nullopt;
  return name;
}

std::variant<bridge::Call, std::string> call_from_request(const HttpRequest& request, const bridge::Caller& caller,
                                                          std::uint64_t page_id) {
  using R = std::variant<bridge::Call, std::string>;
  // The variant is built by index throughout: 0 is the call, 1 the rejection text.
  auto name = ipc_command(request.path);
  if (!name) return R(std::in_place_index<1>, "no command named in " + request.path);
  if (request.method != "POST") return R(std::in_place_index<1>, "command " + *name + " must be sent with POST");

  bridge::Call call;
  call.command = *name;
  call.caller = caller;
  call.page_id = page_id;

  // Tested before the empty-body case, so a raw call with no bytes still gets its headers.
  const auto type = request.headers.find("content-type");
  if (type != request.headers.end() && is_octet_stream(type->second)) {
    call.body = request.body;
    for (const char* key : {"path", "options"})
      if (auto h = request.headers.find(key); h != request.headers.end())
        call.headers[key] = config::percent_decode(h->second);
    return call;
  }

  if (request.body.empty()) return call;
  // Exceptions are switched off here; bad input comes back as a discarded value, which the next
  // line turns into a rejection.
  bridge::Json args = bridge::Json::parse(request.body.begin(), request.body.end(), nullptr, false);
  if (args.is_discarded()) return R(std::in_place_index<1>, "the arguments of " + *name + " are not valid JSON");
  if (!args.is_object()) return R(std::in_place_index<1>, "the arguments of " + *name + " are not a JSON object");
  call.args = std::move(args);
  return call;
}

HttpReply http_reply(const bridge::Reply& reply) {
  // Bytes that are not valid UTF-8 are replaced while writing, since the default handler would
  // throw.
  if (auto* json = std::get_if<bridge::Json>(&reply))
    return {200, "application/json", to_bytes(json->dump(-1, ' ', false, bridge::Json::error_handler_t::replace))};
  if (auto* bytes = std::get_if<bridge::Bytes>(&reply)) return {200, "application/octet-stream", *bytes};
  return text_reply(400, std::get<bridge::Rejection>(reply).message);
}

HttpReply text_reply(int status, const std::string& text) {
  return {status, "text/plain; charset=utf-8", to_bytes(text)};
}

}  // namespace pw::shell
