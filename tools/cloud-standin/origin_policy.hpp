#pragma once
// Which web origins may call the stand-in. The application's page calls it
// from its own origin; a request without an Origin header (a program, not a
// page) is served; any other page is refused, so a web site opened in a
// browser on this machine cannot read or change the records.

#include <string>
#include <vector>

namespace standin {

enum class OriginVerdict { no_origin, allowed, refused };

class OriginPolicy {
 public:
  explicit OriginPolicy(std::vector<std::string> allowed) : allowed_(std::move(allowed)) {}
  OriginVerdict judge(const std::string& origin_header, bool has_origin) const;

 private:
  std::vector<std::string> allowed_;
};

inline constexpr const char* kApplicationOrigin = "platewise://localhost";

}  // namespace standin
