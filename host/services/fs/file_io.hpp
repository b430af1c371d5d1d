#pragma once
// The file operations behind the fs commands. Each answers its result or the
// error text the interface shows.

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "bridge/call.hpp"

namespace pw::services {

struct WriteOptions {
  bool append = false;
  bool create = true;      // a missing file may be made
  bool create_new = false; // the file must not exist yet
};

std::variant<bridge::Bytes, std::string> read_whole_file(const std::filesystem::path& path);

// A replacing write goes to a private file beside the target that is renamed
// over it once complete, so a failed write never leaves half a file behind.
std::optional<std::string> write_whole_file(const std::filesystem::path& path, const bridge::Bytes& bytes,
                                            const WriteOptions& options);

// Copies the file's bytes to `to`, created or replaced the same way.
std::optional<std::string> copy_whole_file(const std::filesystem::path& from, const std::filesystem::path& to);

std::optional<std::string> make_directory(const std::filesystem::path& path, bool recursive);

}  // namespace pw::services
