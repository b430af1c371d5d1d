#pragma once
// A private copy of a file: its bytes read once into a fresh folder that only
// this user can enter (0700), the copy itself read-only (0500). What is
// checked in the copy is what is later started: nothing else can change it
// in between, as it could change the file at its first path.

#include <filesystem>
#include <optional>
#include <string>

namespace pw::services {

class PrivateCopy {
 public:
  // Copies `file` (a regular file, not a link) into a new folder under
  // `parent`, keeping its name; `error()` tells why it could not.
  PrivateCopy(const std::filesystem::path& file, const std::filesystem::path& parent);
  PrivateCopy(const PrivateCopy&) = delete;
  PrivateCopy& operator=(const PrivateCopy&) = delete;
  // Removes the folder and the copy unless they were kept.
  ~PrivateCopy();

  const std::optional<std::string>& error() const { return error_; }
  const std::filesystem::path& path() const { return path_; }
  // Leaves the copy in place (it has been handed to a program to run).
  void keep() { kept_ = true; }

 private:
  std::filesystem::path folder_;
  std::filesystem::path path_;
  std::optional<std::string> error_;
  bool kept_ = false;
};

}  // namespace pw::services
