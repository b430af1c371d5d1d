#pragma once
// The desktop on GTK and GIO: files and addresses open with the system's
// default programs, a folder is shown in the file manager, and the message
// box and folder chooser are GTK dialogs on the window. Callable from any
// thread; the dialogs run on the main loop.

#include <functional>
#include <memory>

#include <gtk/gtk.h>

#include "bridge/desktop.hpp"
#include "shell/main_thread.hpp"

namespace pw::shell {

class GtkDesktop final : public bridge::Desktop {
 public:
  // `parent` answers the window the dialogs belong to (main thread only).
  GtkDesktop(std::shared_ptr<MainThread> main, std::function<GtkWindow*()> parent);

  std::optional<std::string> open_url(const std::string& url, const std::optional<std::string>& with) override;
  std::optional<std::string> open_path(const std::filesystem::path& path, const std::optional<std::string>& with) override;
  std::optional<std::string> reveal_item(const std::filesystem::path& path) override;
  void message(const std::string& title, const std::string& text, const std::string& kind) override;
  std::optional<std::filesystem::path> choose_folder(const std::optional<std::string>& title,
                                                     const std::optional<std::filesystem::path>& start) override;

 private:
  std::shared_ptr<MainThread> main_;
  std::function<GtkWindow*()> parent_;
};

}  // namespace pw::shell
