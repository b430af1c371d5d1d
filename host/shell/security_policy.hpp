#pragma once
// What the window's pages may load and where the window may go. The pages
// are the application's own and nothing else: every answer of the
// application's origin carries a content-security policy, and the main frame
// never leaves that origin; outside links go to the system's programs.

#include <string>
#include <vector>

namespace pw::shell {

// The policy text. `connect_sources` are the cloud addresses the interface
// talks to besides its own origin (e.g. "http://127.0.0.1:*").
std::string content_security_policy(const std::vector<std::string>& connect_sources);

// The connect sources this build was configured with (space separated at
// build time).
std::vector<std::string> configured_connect_sources();

enum class Navigation {
  Allow,           // the application's own pages (and blank frames)
  OpenExternally,  // http, https, mailto, tel: handed to the opener
  Refuse,          // anything else
};

// WebKit does not say which frame navigates, so every navigation is judged
// the same; the policy keeps foreign frames out in any case.
Navigation decide_navigation(const std::string& uri, const std::string& app_origin);

}  // namespace pw::shell
