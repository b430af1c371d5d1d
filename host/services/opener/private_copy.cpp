/*
 * Copies a file through descriptors into a folder made by mkdtemp, stopping at the first step that
 * fails. The constructor reports failure in error_ and does not throw for it, so the destructor
 * still runs and clears a half-made copy. Callers must look at error() before using path().
 */
#include "services/opener/private_copy.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "process/unique_fd.hpp"

namespace pw::services {

namespace fs = std::filesystem;
using process::UniqueFd;

namespace {

std::string why() { return std::strerror(errno); }

// Answers nothing once every byte is written, else the reason.
std::optional<std::string> copy_bytes(int from, int to) {
  std::vector<char> buf(1 << 16);
  for (;;) {
    const ssize_t n = ::read(from, buf.data(), buf.size());
    if (n == 0) return std::nullopt;
    if (n < 0) {
      if (errno == EINTR) continue;
      return "cannot read it: " + why();
    }
    // write may take less than it was given: of 65536 bytes read it may take 40000, and the next
    // round sends the other 25536.
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(to, buf.data() + done, static_cast<std::size_t>(n - done));
      if (w < 0) {
        if (errno == EINTR) continue;
        return "cannot copy it: " + why();
      }
      done += w;
    }
  }
}

}  // namespace

PrivateCopy::PrivateCopy(const fs::path& file, const fs::path& parent) {
  // O_NOFOLLOW refuses a link as the last part of the path only. The checks and the copying below
  // use this descriptor, so they concern the same file even if the path is replaced.
  UniqueFd source(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  if (source.get() < 0) {
    error_ = "cannot open " + file.string() + ": " + why();
    return;
  }
  struct stat st{};
  if (::fstat(source.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    error_ = file.string() + " is not a plain file";
    return;
  }
  std::string pattern = (parent / "platewise-installer-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's, so it needs a writable, null-terminated buffer.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!::mkdtemp(name.data())) {  // made 0700
    error_ = "cannot make a private folder in " + parent.string() + ": " + why();
    return;
  }
  // Set as soon as the folder exists, so that the destructor removes it if a later step fails.
  folder_ = name.data();
  path_ = folder_ / file.filename();
  UniqueFd copy(::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (copy.get() < 0) {
    error_ = "cannot make the private copy: " + why();
    return;
  }
  if (auto failure = copy_bytes(source.get(), copy.get())) {
    error_ = file.string() + ": " + *failure;
    return;
  }
  // The mode drops to read and execute only after the last byte is written; fsync brings out write
  // errors that came late.
  if (::fsync(copy.get()) != 0 || ::fchmod(copy.get(), 0500) != 0) error_ = "cannot finish the private copy: " + why();
}

PrivateCopy::~PrivateCopy() {
  if (kept_ || folder_.empty()) return;
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

}  // namespace pw::services
