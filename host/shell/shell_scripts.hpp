#pragma once
// The shell's own page script: the frameless window's title bar. An element
// marked with the attribute `data-drag-region` moves the window when dragged
// with the primary button (not from a button, link or field inside it), and
// a double click on it toggles the maximised state. The script tells the
// shell through its private endpoint, never through a bridge command.

#include <string>

namespace pw::shell {

inline constexpr const char* kDragRegionAttribute = "data-drag-region";

std::string drag_region_script();

}  // namespace pw::shell
