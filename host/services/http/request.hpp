#pragma once
// What `fetch` asks for, read from its `clientConfig` and checked before any
// connection is made: the method, an http or https address inside the
// call's scope, the caller's own headers and an optional body.

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "bridge/call.hpp"
#include "bridge/scope.hpp"

namespace pw::services::http {

struct Request {
  std::string method = "GET";
  std::string url;  // normalised: the form the scope judged is the form fetched
  std::vector<std::pair<std::string, std::string>> headers;
  std::optional<bridge::Bytes> body;
};

// The request, or the refusal text.
std::variant<Request, std::string> read_request(const bridge::Json& client_config);

// The address in its normal form when it is http or https and lies inside the
// scopes; otherwise the refusal. Used for the first address and for every
// redirect.
std::variant<std::string, bridge::Rejection> allowed_url(const std::string& url, const bridge::Scopes& scopes);

}  // namespace pw::services::http
