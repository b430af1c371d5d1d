#pragma once
// The scripts that the opener and dialog services add to every page of the
// window, run before the interface's own script.

#include <string>
#include <vector>

namespace pw::config {

// In order: the opener's link-click handler, the dialog's alert replacement.
std::vector<std::string> page_scripts();

}  // namespace pw::config
