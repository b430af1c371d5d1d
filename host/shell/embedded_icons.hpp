#pragma once
// The window and task-bar icons, compiled into the executable from icons/.

#include <cstdint>
#include <span>
#include <vector>

namespace pw::shell {

// The PNG files of the icon set, smallest first.
std::vector<std::span<const std::uint8_t>> icon_pngs();

}  // namespace pw::shell
