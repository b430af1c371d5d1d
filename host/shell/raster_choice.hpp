#pragma once
// How the web view rasterises its pages. On a machine with no GPU, the
// OpenGL that WebKit would paint its tiles with is Mesa's software
// rasteriser, which is much slower at it than WebKit's own CPU painting: a
// long list's frame takes about twice as long. A machine without a DRM render
// node has no GPU to offer, so there the window asks for CPU painting; the
// compositing (and so the dialogs' blurred layer) stays as it is.

#include <filesystem>

namespace pw::shell {

// True when `dri` holds a render node (renderD128, ...).
bool has_render_node(const std::filesystem::path& dri);

// Sets WebKit's CPU-painting switch when there is no render node under `dri`
// and the environment does not already set it either way. Call before the
// first web view exists and before any thread reads the environment: the
// web process takes its environment from this one.
void choose_raster(const std::filesystem::path& dri = "/dev/dri");

}  // namespace pw::shell
