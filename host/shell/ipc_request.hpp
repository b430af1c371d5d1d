#pragma once
// The window's transport in plain terms: how a request the page sends to
// "platewise://localhost/ipc/<command>" becomes a bridge call, and how a
// reply goes back as an HTTP answer. Nothing here knows GTK, so it is tested
// without a display.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "bridge/call.hpp"

namespace pw::shell {

// What the shell reads off a WebKit scheme request. Header names are lower case.
struct HttpRequest {
  std::string method;
  std::string path;  // as in the address, percent escapes kept
  std::map<std::string, std::string> headers;
  bridge::Bytes body;
};

struct HttpReply {
  int status = 200;
  std::string content_type;
  bridge::Bytes body;
};

inline constexpr std::string_view kIpcPrefix = "/ipc/";
// The shell's own endpoint for window moves; never reaches the command table.
inline constexpr std::string_view kShellDragPath = "/ipc-shell/drag";

// The command named by a path under "/ipc/", percent escapes decoded; nothing
// for any other path.
std::optional<std::string> ipc_command(const std::string& path);

// Builds the call for a POST under "/ipc/": a JSON body becomes the argument
// object (an empty body is no arguments); an "application/octet-stream" body
// is kept as raw bytes with its "path" and "options" headers, which the page
// sends percent-encoded so that any file name survives. Answers the rejection
// text when the request cannot be a call.
std::variant<bridge::Call, std::string> call_from_request(const HttpRequest& request, const bridge::Caller& caller,
                                                          std::uint64_t page_id);

// JSON → 200 application/json; bytes → 200 application/octet-stream;
// rejection → 400 with the text as UTF-8.
HttpReply http_reply(const bridge::Reply& reply);

HttpReply text_reply(int status, const std::string& text);

}  // namespace pw::shell
