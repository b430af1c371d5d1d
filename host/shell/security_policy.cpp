/*
 * Builds the content-security policy text and sorts navigation targets into allow, open externally
 * or refuse. The connect sources are a space-separated macro fixed at build time, and the policy
 * builder takes its list as a parameter instead of reading that macro itself. Navigation is judged
 * by origin first and by scheme only afterwards.
 */
#include "shell/security_policy.hpp"

#include <cctype>
#include <sstream>

#include "shell/origin.hpp"

#ifndef PW_CSP_CONNECT_SOURCES
#define PW_CSP_CONNECT_SOURCES "http://127.0.0.1:*"
#endif

namespace pw::shell {

std::string content_security_policy(const std::vector<std::string>& connect_sources) {
  std::string connect = "connect-src 'self'";
  for (const auto& s : connect_sources) connect += " " + s;
  // React sets inline styles; scripts come only from the embedded files.
  return "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; "
         "img-src 'self' data: blob:; font-src 'self'; " +
         connect + "; object-src 'none'; base-uri 'self'; form-action 'self'; frame-ancestors 'none'";
}

std::vector<std::string> configured_connect_sources() {
  std::vector<std::string> out;
  std::istringstream in(PW_CSP_CONNECT_SOURCES);
  for (std::string s; in >> s;) out.push_back(s);
  return out;
}

Navigation decide_navigation(const std::string& uri, const std::string& app_origin) {
  if (origin_of(uri) == app_origin) return Navigation::Allow;
  if (uri.rfind("blob:", 0) == 0 && origin_of(uri.substr(5)) == app_origin) return Navigation::Allow;
  if (uri == "about:blank" || uri == "about:srcdoc") return Navigation::Allow;
  const auto colon = uri.find(':');
  std::string scheme = colon == std::string::npos ? std::string() : uri.substr(0, colon);
  for (auto& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if ((scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "tel"))
    return Navigation::OpenExternally;
  return Navigation::Refuse;
}

}  // namespace pw::shell
