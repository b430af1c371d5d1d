/*
 * Stands in for a real desktop by writing requests to a log and giving a fixed answer to the
 * folder chooser. The environment is read once, at construction; after that the open, reveal and
 * message calls all go through one append helper, which does nothing when no log was named.
 */
#include "headless/recording_desktop.hpp"

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

namespace pw::headless {

RecordingDesktop::RecordingDesktop() {
  // A variable set to an empty string counts as unset, here and for the folder below.
  if (const char* log = std::getenv("PLATEWISE_OPENER_LOG"); log && *log) log_ = log;
  if (const char* dir = std::getenv("PLATEWISE_DIALOG_FOLDER"); dir && *dir) folder_answer_ = dir;
}

void RecordingDesktop::record(const std::string& kind, const std::string& value) {
  if (!log_) return;
  std::lock_guard lock(mutex_);  // appends from several threads stay whole lines
  std::ofstream out(*log_, std::ios::app);
  // dump() escapes line breaks inside the value, so one request stays one line.
  out << nlohmann::json{{"kind", kind}, {"value", value}}.dump() << "\n";
}

std::optional<std::string> RecordingDesktop::open_url(const std::string& url, const std::optional<std::string>&) {
  record("open_url", url);
  return std::nullopt;
}
std::optional<std::string> RecordingDesktop::open_path(const std::filesystem::path& path,
                                                       const std::optional<std::string>&) {
  record("open_path", path.string());
  return std::nullopt;
}
std::optional<std::string> RecordingDesktop::reveal_item(const std::filesystem::path& path) {
  record("reveal_item_in_dir", path.string());
  return std::nullopt;
}
void RecordingDesktop::message(const std::string&, const std::string& text, const std::string&) {
  record("message", text);
}
std::optional<std::filesystem::path> RecordingDesktop::choose_folder(const std::optional<std::string>&,
                                                                     const std::optional<std::filesystem::path>&) {
  return folder_answer_;
}

}  // namespace pw::headless
