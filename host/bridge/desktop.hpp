#pragma once
// What services need of the desktop: opening things with the system's
// programs and showing the few native dialogs. The GTK shell provides the
// real one; the headless bridge and tests provide a recording one.

#include <filesystem>
#include <optional>
#include <string>

namespace pw::bridge {

class Desktop {
 public:
  virtual ~Desktop() = default;
  // Each answers an error text on failure, nothing on success.
  virtual std::optional<std::string> open_url(const std::string& url, const std::optional<std::string>& with) = 0;
  virtual std::optional<std::string> open_path(const std::filesystem::path& path, const std::optional<std::string>& with) = 0;
  virtual std::optional<std::string> reveal_item(const std::filesystem::path& path) = 0;
  // A modal message box. Must be called on the thread that owns the window.
  virtual void message(const std::string& title, const std::string& text, const std::string& kind) = 0;
  // A folder chooser; nullopt when cancelled.
  virtual std::optional<std::filesystem::path> choose_folder(const std::optional<std::string>& title,
                                                             const std::optional<std::filesystem::path>& start) = 0;
};

}  // namespace pw::bridge
