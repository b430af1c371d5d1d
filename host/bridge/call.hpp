#pragma once
// The shapes that travel over the command bridge, shared by the window's
// transport, the headless bridge and every service. Nothing here knows GTK.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace pw::bridge {

// Ordered, so objects keep their member order across the bridge (a SELECT's
// columns arrive in column order, an export keeps its headings).
using Json = nlohmann::ordered_json;
using Bytes = std::vector<std::uint8_t>;

// Who sent a call. Filled by the transport from what WebKit reports about the
// sending web view, never from anything the page itself sends.
struct Caller {
  std::string window_label;  // "main" for the one window
  std::string origin;        // e.g. "platewise://localhost"
  bool local = false;        // true when the origin is the application's own
};

// One command call. `args` is the JSON object of named arguments. Commands
// that carry raw bytes (file writes) put them in `body` with their metadata
// in `headers` ("path", "options").
struct Call {
  std::string command;
  Json args = Json::object();
  std::map<std::string, std::string> headers;
  Bytes body;
  Caller caller;
  // Identifies the page instance that sent the call, so services can release
  // what a page left behind (an open transaction) when it goes away.
  std::uint64_t page_id = 0;
};

struct Rejection {
  std::string message;
};

// A reply is a JSON value, raw bytes, or a rejection carrying the exact text
// the interface receives.
using Reply = std::variant<Json, Bytes, Rejection>;

inline Reply reject(std::string message) { return Rejection{std::move(message)}; }

// Answers a call exactly once. May be invoked from any thread; transports
// marshal it back to where they need it.
using Responder = std::function<void(Reply)>;

}  // namespace pw::bridge
