/*
 * Derives a page's origin from its address and decides from it whether the caller is the
 * application itself. caller_for compares the result of origin_of with the application's origin as
 * plain text, so app_origin must be in the same lower-case form.
 */
#include "shell/origin.hpp"

#include <algorithm>
#include <cctype>

namespace pw::shell {

namespace {
std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}
}  // namespace

std::string origin_of(const std::string& uri) {
  const auto colon = uri.find(':');
  if (colon == std::string::npos || colon == 0) return {};
  const std::string scheme = lower(uri.substr(0, colon));
  if (!std::all_of(scheme.begin(), scheme.end(),
                   [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; }))
    return {};
  if (uri.compare(colon, 3, "://") != 0) return {};
  const auto start = colon + 3;
  auto end = uri.find_first_of("/?#", start);
  std::string authority = uri.substr(start, end == std::string::npos ? std::string::npos : end - start);
  // Drop any user information; it is never part of an origin.
  if (auto at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
  if (authority.empty()) return {};
  return scheme + "://" + lower(authority);
}

bridge::Caller caller_for(const std::string& window_label, const std::string& page_uri,
                          const std::string& app_origin) {
  bridge::Caller caller;
  caller.window_label = window_label;
  caller.origin = origin_of(page_uri);
  // The empty check stops a page without an origin from matching an empty app_origin.
  caller.local = !caller.origin.empty() && caller.origin == app_origin;
  return caller;
}

}  // namespace pw::shell
