#pragma once
// The desktop of the headless bridge: nothing is launched. Every open request
// is appended as one JSON line to the file named by PLATEWISE_OPENER_LOG (when
// set), and the folder chooser answers PLATEWISE_DIALOG_FOLDER (cancelled when
// unset).

#include <mutex>

#include "bridge/desktop.hpp"

namespace pw::headless {

class RecordingDesktop final : public bridge::Desktop {
 public:
  RecordingDesktop();
  std::optional<std::string> open_url(const std::string& url, const std::optional<std::string>& with) override;
  std::optional<std::string> open_path(const std::filesystem::path& path, const std::optional<std::string>& with) override;
  std::optional<std::string> reveal_item(const std::filesystem::path& path) override;
  void message(const std::string& title, const std::string& text, const std::string& kind) override;
  std::optional<std::filesystem::path> choose_folder(const std::optional<std::string>& title,
                                                     const std::optional<std::filesystem::path>& start) override;

 private:
  void record(const std::string& kind, const std::string& value);
  std::optional<std::filesystem::path> log_;
  std::optional<std::filesystem::path> folder_answer_;
  std::mutex mutex_;
};

}  // namespace pw::headless
