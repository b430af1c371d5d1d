/*
 * Validates a fetch before it touches the network. read_request turns the JSON config into a
 * Request and stops at the first fault; it only copies the url, which allowed_url then parses with
 * libcurl, limits to http and https and holds against the call's scope. Mind the two variants: a
 * plain string is the refusal from read_request, but the accepted address from allowed_url.
 */
#include "services/http/request.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace pw::services::http {

namespace {

using bridge::Json;

// RFC 9110 token characters: method and header names.
bool is_token(const std::string& text) {
  // all_of is true for an empty range, so the empty text needs its own refusal.
  if (text.empty()) return false;
  // The parameter is unsigned because isalnum is undefined for negative values, which bytes above
  // 127 have where char is signed.
  return std::all_of(text.begin(), text.end(), [](unsigned char c) {
    return std::isalnum(c) || std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
  });
}

// No line breaks or NUL: a value must not start a header or request of its own.
bool is_field_value(const std::string& text) {
  return std::none_of(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

bridge::Rejection refused_scope(const std::string& url) { return {"url not allowed on the configured scope: " + url}; }

struct UrlDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
// Frees the text that curl_url_get allocates on whichever return is taken; curl_free ignores a
// text still null.
struct CurlText {
  char* text = nullptr;
  ~CurlText() { curl_free(text); }
};

}  // namespace

std::variant<std::string, bridge::Rejection> allowed_url(const std::string& url, const bridge::Scopes& scopes) {
  std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
  // With flags of 0 libcurl does not guess a scheme, so `localhost/x` fails here.
  if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
    return bridge::Rejection{"not a valid address: " + url};
  CurlText scheme;
  if (curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme.text, 0) != CURLUE_OK) return refused_scope(url);
  std::string s = scheme.text;
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (s != "http" && s != "https") return refused_scope(url);
  CurlText normal;
  if (curl_url_get(parsed.get(), CURLUPART_URL, &normal.text, 0) != CURLUE_OK)
    return bridge::Rejection{"not a valid address: " + url};
  std::string out = normal.text;
  // The refusal quotes the address as the caller wrote it, not the normalised text that was
  // judged.
  if (!scopes.allows_url(out)) return refused_scope(url);
  return out;
}

std::variant<Request, std::string> read_request(const Json& config) {
  if (!config.is_object()) return std::string("fetch needs clientConfig, the request to send");
  Request r;
  // A missing or null method keeps the default GET; headers and data treat null as absent too.
  if (config.contains("method") && !config["method"].is_null()) {
    if (!config["method"].is_string()) return std::string("the method must be a text");
    r.method = config["method"].get<std::string>();
    std::transform(r.method.begin(), r.method.end(), r.method.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // r.method is already in upper case here, so the message takes the caller's spelling from the
    // config again.
    if (!is_token(r.method)) return std::string("not a valid method: " + config["method"].get<std::string>());
  }
  if (!config.contains("url") || !config["url"].is_string() || config["url"].get<std::string>().empty())
    return std::string("fetch needs the url to fetch");
  r.url = config["url"].get<std::string>();

  if (config.contains("headers") && !config["headers"].is_null()) {
    const auto& headers = config["headers"];
    if (!headers.is_array()) return std::string("headers must be a list of name and value pairs");
    for (const auto& pair : headers) {
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
        return std::string("headers must be a list of name and value pairs");
      auto name = pair[0].get<std::string>();
      auto value = pair[1].get<std::string>();
      if (!is_token(name)) return std::string("not a valid header name: " + name);
      if (!is_field_value(value)) return std::string("the value of header " + name + " holds a line break");
      r.headers.emplace_back(std::move(name), std::move(value));
    }
  }

  if (config.contains("data") && !config["data"].is_null()) {
    const auto& data = config["data"];
    if (!data.is_array()) return std::string("data must be a list of byte values");
    bridge::Bytes body;
    body.reserve(data.size());
    for (const auto& b : data) {
      if (!b.is_number_integer() || b.get<int>() < 0 || b.get<int>() > 255)
        return std::string("data must be a list of byte values");
      body.push_back(static_cast<std::uint8_t>(b.get<int>()));
    }
    // An empty list gives a body that is present with no bytes, which differs from having no body.
    r.body = std::move(body);
  }
  return r;
}

}  // namespace pw::services::http
