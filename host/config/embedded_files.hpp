#pragma once
// The interface's files, compiled into the executable brotli-compressed and
// served to the web view under the application's own origin.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pw::config {

struct EmbeddedEntry {
  const char* key;  // request path, beginning with "/"
  const std::uint8_t* data;
  std::size_t size;
};

struct ServedFile {
  std::string key;  // the table key that answered
  // Decompressed once per file and shared by every request for it.
  std::shared_ptr<const std::vector<std::uint8_t>> bytes;
  std::string content_type;
};

class EmbeddedFiles {
 public:
  EmbeddedFiles() = default;
  explicit EmbeddedFiles(std::span<const EmbeddedEntry> entries);
  void add(std::string key, std::span<const std::uint8_t> compressed);

  // Resolves a request path: percent escapes decoded, one trailing "/"
  // removed; then the path, the path + ".html", the path + "/index.html",
  // and finally the start page. Nothing when even the start page is missing.
  // A file is decompressed on its first request only; any thread may ask.
  std::optional<ServedFile> resolve(const std::string& request_path) const;
  bool contains(const std::string& key) const { return table_.count(key) != 0; }
  std::size_t size() const { return table_.size(); }

 private:
  std::shared_ptr<const std::vector<std::uint8_t>> plain(const std::string& key,
                                                         std::span<const std::uint8_t> compressed) const;

  std::map<std::string, std::span<const std::uint8_t>> table_;
  // The decompressed files so far. Shared, so the table can be moved into
  // the application context after it is filled.
  struct Plain {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const std::vector<std::uint8_t>>> files;
  };
  std::shared_ptr<Plain> plain_ = std::make_shared<Plain>();
};

std::string content_type_for(const std::string& path);
// Decodes percent escapes; a malformed escape is kept as it stands.
std::string percent_decode(const std::string& text);
std::optional<std::vector<std::uint8_t>> brotli_decompress(std::span<const std::uint8_t> data);
std::vector<std::uint8_t> brotli_compress(std::span<const std::uint8_t> data);

// The table generated from the interface's build output.
std::span<const EmbeddedEntry> embedded_ui_entries();

}  // namespace pw::config
