/*
 * Fills in the host's fixed description, taking over the embedded files and resolving the
 * permission set for the window's label.
 */
#include "config/app_context.hpp"

namespace pw::config {

AppContext app_context(EmbeddedFiles files) {
  AppContext ctx;
  ctx.product_name = "platewise-desk";
  ctx.version = "0.1.0";
  ctx.identifier = "in.platewise.desk";
  ctx.scheme = "platewise";
  ctx.window.title = ctx.product_name;
  ctx.icons = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png", "icons/icon.icns", "icons/icon.ico"};
  ctx.files = std::move(files);
  // Built from the window's label, so any change to the label must come before this line.
  ctx.permissions = std::make_shared<const PermissionSet>(PermissionSet::resolved(ctx.window.label));
  return ctx;
}

}  // namespace pw::config
