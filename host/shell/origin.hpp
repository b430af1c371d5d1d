#pragma once
// Who is calling: the window's label and the origin of the page it shows,
// both taken from WebKit (the web view and its current address).

#include <string>

#include "bridge/call.hpp"

namespace pw::shell {

// "scheme://host[:port]" of an absolute address, scheme and host in lower
// case; empty when the address has no scheme or no host.
std::string origin_of(const std::string& uri);

// `local` is true only when the page's origin is exactly the application's.
bridge::Caller caller_for(const std::string& window_label, const std::string& page_uri,
                          const std::string& app_origin);

}  // namespace pw::shell
