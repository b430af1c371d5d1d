/*
 * Makes a uniquely named temporary folder and ties its removal to one owning object.
 */
#include "documents/scratch_folder.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace pw::documents {

std::optional<ScratchFolder> ScratchFolder::create(const std::string& prefix, std::string& error) {
  std::error_code ec;
  auto base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / (prefix + "XXXXXX")).string();
  // mkdtemp writes the final name over the X characters, so it needs a writable buffer ending in a
  // null.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!::mkdtemp(buf.data())) {
    error = "cannot make a temporary folder in " + base.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  return ScratchFolder(std::filesystem::path(buf.data()));
}

// An empty path marks an object that owns nothing, so only the new owner removes the folder.
ScratchFolder::ScratchFolder(ScratchFolder&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }

ScratchFolder::~ScratchFolder() {
  if (path_.empty()) return;
  // The error code form reports a failed removal without throwing from the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace pw::documents
