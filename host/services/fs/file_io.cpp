/*
 * Reads, writes and copies whole files and makes folders, answering failures as text that names
 * the path and the reason. Plain writes and copies share one replacing routine, which takes a
 * callback that fills a private file and renames it into place only after each step has succeeded.
 * Appends and must-be-new writes open the real name directly.
 */
#include "services/fs/file_io.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "process/unique_fd.hpp"

namespace pw::services {

namespace fs = std::filesystem;

namespace {

using process::UniqueFd;

std::string failure(const char* what, const fs::path& path, const std::string& reason) {
  return std::string("failed to ") + what + " " + path.string() + ": " + reason;
}

// write may take fewer bytes than it was given, so the loop goes on from `done`, and an
// interrupted call is simply repeated. Empty input succeeds without a write.
std::optional<std::string> write_all(int fd, const bridge::Bytes& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::strerror(errno);
    }
    done += static_cast<std::size_t>(n);
  }
  return std::nullopt;
}

// Creates or replaces `path` with what `fill` writes: into a private file
// beside the real one (through a link, to where it points), renamed over it
// once complete and on disk, so a failure never leaves half a file under the
// name and the old file stays as it was.
template <typename Fill>
std::optional<std::string> replace_file(const fs::path& path, bool exists, Fill fill) {
  std::error_code ec;
  // Renaming over a symbolic link would replace the link itself, so the file it points to becomes
  // the target.
  fs::path target = exists ? fs::canonical(path, ec) : path;
  if (ec) target = path;
  mode_t mode = 0644;
  struct stat st {};
  if (exists) {
    if (::stat(target.c_str(), &st) == 0) mode = st.st_mode & 07777;
    // A rename needs write access to the folder, not to the file, so without this check a
    // read-only file would be replaced.
    if (::access(target.c_str(), W_OK) != 0) return failure("write", path, std::strerror(errno));
  }
  // The private file sits in the target's own folder because rename cannot cross file systems. For
  // kot.typ the pattern is .kot.typ.XXXXXX, and mkstemp puts the real name into `temp`, which the
  // later unlink and rename use.
  std::string temp = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  UniqueFd fd(::mkstemp(temp.data()));
  if (fd.get() < 0) return failure("write", path, std::strerror(errno));
  // `reason` is already a string of its own when unlink runs, so an errno changed by unlink cannot
  // alter the message.
  auto discard = [&](const std::string& reason) {
    ::unlink(temp.c_str());
    return failure("write", path, reason);
  };
  if (auto error = fill(fd.get())) return discard(*error);
  // mkstemp creates the file for its owner alone, so the mode is set here: the old file's, or 0644
  // for a new one. The sync comes before the rename so that the name does not move to data still
  // waiting to be written.
  if (::fchmod(fd.get(), mode) != 0 || ::fsync(fd.get()) != 0) return discard(std::strerror(errno));
  // Closing can still report a write error, so its result is checked before the old file is given
  // up.
  if (::close(fd.release()) != 0) return discard(std::strerror(errno));
  if (::rename(temp.c_str(), target.c_str()) != 0) return discard(std::strerror(errno));
  return std::nullopt;
}

}  // namespace

std::variant<bridge::Bytes, std::string> read_whole_file(const fs::path& path) {
  std::error_code ec;
  const auto status = fs::status(path, ec);
  if (ec) return failure("read", path, ec.message());
  // Opening a folder as a stream may succeed on Linux, so it is ruled out first to give a clear
  // message.
  if (fs::is_directory(status)) return failure("read", path, "it is a folder, not a file");
  std::ifstream in(path, std::ios::binary);
  if (!in) return failure("read", path, std::strerror(errno));
  bridge::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return failure("read", path, "the file could not be read to its end");
  return bytes;
}

std::optional<std::string> write_whole_file(const fs::path& path, const bridge::Bytes& bytes,
                                            const WriteOptions& options) {
  std::error_code ec;
  const bool exists = fs::exists(path, ec);
  if (fs::is_directory(path, ec)) return failure("write", path, "it is a folder, not a file");
  if (options.create_new && exists) return failure("write", path, "the file already exists");
  if (!options.create && !exists) return failure("write", path, "the file does not exist");

  // An append has to extend the existing file, and O_EXCL has to test the real name, so neither
  // goes through a private file.
  if (options.append || options.create_new) {
    int flags = O_WRONLY | O_CLOEXEC | (options.append ? O_APPEND : O_TRUNC);
    // O_EXCL makes the open itself fail if another process created the file after the check above.
    if (options.create_new) flags |= O_CREAT | O_EXCL;
    else if (options.create) flags |= O_CREAT;
    UniqueFd fd(::open(path.c_str(), flags, 0644));
    if (fd.get() < 0) return failure("write", path, std::strerror(errno));
    if (auto error = write_all(fd.get(), bytes)) return failure("write", path, *error);
    if (::close(fd.release()) != 0) return failure("write", path, std::strerror(errno));
    return std::nullopt;
  }

  return replace_file(path, exists, [&bytes](int fd) { return write_all(fd, bytes); });
}

std::optional<std::string> copy_whole_file(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  if (fs::is_directory(from, ec)) return failure("copy", from, "it is a folder, not a file");
  if (fs::is_directory(to, ec)) return failure("copy to", to, "it is a folder, not a file");
  UniqueFd source(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  if (source.get() < 0) return failure("copy", from, std::strerror(errno));
  // A read error is returned from the callback like a write error, so the private file is dropped
  // and `to` keeps its old content.
  auto written = replace_file(to, fs::exists(to, ec), [&source](int fd) -> std::optional<std::string> {
    bridge::Bytes piece(1 << 20);
    for (;;) {
      const ssize_t n = ::read(source.get(), piece.data(), piece.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        return std::string("cannot read the file to copy: ") + std::strerror(errno);
      }
      if (n == 0) return std::nullopt;
      // The piece shrinks to what was read, so no stale bytes are written, and grows back to 1 MiB
      // for the next read. A file of 3 MiB and 3 bytes can go as three full pieces and one of 3
      // bytes, then a read of 0 ends the loop.
      piece.resize(static_cast<std::size_t>(n));
      if (auto error = write_all(fd, piece)) return error;
      piece.resize(1 << 20);
    }
  });
  return written;
}

std::optional<std::string> make_directory(const fs::path& path, bool recursive) {
  std::error_code ec;
  if (recursive) {
    fs::create_directories(path, ec);
    if (ec) return failure("create the folder", path, ec.message());
    if (!fs::is_directory(path, ec)) return failure("create the folder", path, "a file of that name is in the way");
    return std::nullopt;
  }
  // create_directory returns false without an error for a folder that already exists. That counts
  // as a failure here, while the recursive form accepts it.
  if (!fs::create_directory(path, ec)) {
    if (ec) return failure("create the folder", path, ec.message());
    return failure("create the folder", path, "it already exists");
  }
  return std::nullopt;
}

}  // namespace pw::services
