#pragma once
// The fixed, built-in description the host starts from: identity, the one
// window, the icons, the embedded interface files and the permission set.

#include <memory>
#include <string>
#include <vector>

#include "config/embedded_files.hpp"
#include "config/permission_set.hpp"

namespace pw::config {

struct WindowConfig {
  std::string label = "main";
  std::string title;
  std::string content = "index.html";
  int width = 1000;   // logical pixels
  int height = 800;
  bool centered = true;
  bool decorations = false;
  bool resizable = true;
  bool maximizable = true;
  bool minimizable = true;
  bool closable = true;
  bool visible = true;
  bool focused = true;
  bool maximized = false;
  bool fullscreen = false;
  bool create_at_start = true;
};

struct AppContext {
  std::string product_name;
  std::string version;
  std::string identifier;
  // The scheme of the application's own origin ("platewise://localhost").
  std::string scheme;
  WindowConfig window;
  std::vector<std::string> icons;
  EmbeddedFiles files;
  std::shared_ptr<const PermissionSet> permissions;

  std::string origin() const { return scheme + "://localhost"; }
};

AppContext app_context(EmbeddedFiles files);

}  // namespace pw::config
