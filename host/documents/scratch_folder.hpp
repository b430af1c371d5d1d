#pragma once
// A fresh private folder (mode 0700) under the system's temporary folder,
// removed with everything in it when the object goes.

#include <filesystem>
#include <optional>
#include <string>

namespace pw::documents {

class ScratchFolder {
 public:
  // Nothing when the folder cannot be made; `error` then says why.
  static std::optional<ScratchFolder> create(const std::string& prefix, std::string& error);
  ScratchFolder(ScratchFolder&& other) noexcept;
  ScratchFolder& operator=(ScratchFolder&&) = delete;
  ScratchFolder(const ScratchFolder&) = delete;
  ~ScratchFolder();
  const std::filesystem::path& path() const { return path_; }

 private:
  explicit ScratchFolder(std::filesystem::path p) : path_(std::move(p)) {}
  std::filesystem::path path_;
};

}  // namespace pw::documents
