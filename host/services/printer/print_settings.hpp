#pragma once
// The print-settings text the interface sends ("paper=A4,simplex,noscale,
// portrait,color,1x") turned into the options of a CUPS job.

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace pw::services {

struct CupsJobOptions {
  int copies = 1;
  // name=value pairs for lp's -o, in the order the settings named them; a
  // later element that sets the same option replaces the earlier value.
  std::vector<std::pair<std::string, std::string>> options;

  void set(const std::string& name, const std::string& value);
  const std::string* find(const std::string& name) const;
};

// The options, or the rejection text for an element this host cannot honour.
std::variant<CupsJobOptions, std::string> cups_options_from_settings(std::string_view settings);

}  // namespace pw::services
