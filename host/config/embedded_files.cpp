/*
 * Holds a table of brotli-compressed files and turns request paths into served files. A request
 * path is cleaned and decoded, tried against a short list of keys, and the first hit is
 * decompressed and given a content type. Decompressed bytes are kept in a cache behind a mutex,
 * which copies of the table share.
 */
#include "config/embedded_files.hpp"

#include <brotli/decode.h>
#include <brotli/encode.h>

#include <array>
#include <cctype>

namespace pw::config {

EmbeddedFiles::EmbeddedFiles(std::span<const EmbeddedEntry> entries) {
  for (const auto& e : entries) add(e.key, {e.data, e.size});
}

// Stores only a view, so the compressed bytes must outlive the table. Adding a key again replaces
// its view.
void EmbeddedFiles::add(std::string key, std::span<const std::uint8_t> compressed) {
  table_[std::move(key)] = compressed;
}

// Decodes in a single pass, so "%2541" becomes "%41" and is not decoded again. "%2F" gives 2 * 16
// + 15 = 47, a slash.
std::string percent_decode(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      int hi = hex(text[i + 1]), lo = hex(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

std::string content_type_for(const std::string& path) {
  static const std::array<std::pair<const char*, const char*>, 16> types{{
      {".html", "text/html"},
      {".js", "text/javascript"},
      {".mjs", "text/javascript"},
      {".css", "text/css"},
      {".json", "application/json"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".ico", "image/x-icon"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".ttf", "font/ttf"},
      {".otf", "font/otf"},
      {".woff", "font/woff"},
      {".woff2", "font/woff2"},
      {".wasm", "application/wasm"},
      {".txt", "text/plain"},
  }};
  const auto dot = path.rfind('.');
  const auto slash = path.rfind('/');
  // The dot must come after the last slash, so "/v1.2/readme" has no extension and falls through
  // to the generic type.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
    std::string ext = path.substr(dot);
    for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& [e, t] : types)
      if (ext == e) return t;
  }
  return "application/octet-stream";
}

std::optional<std::vector<std::uint8_t>> brotli_decompress(std::span<const std::uint8_t> data) {
  BrotliDecoderState* state = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
  if (!state) return std::nullopt;
  std::vector<std::uint8_t> out;
  std::array<std::uint8_t, 65536> buffer{};
  std::size_t available_in = data.size();
  const std::uint8_t* next_in = data.data();
  BrotliDecoderResult result;
  // The whole input is offered at once and output is drained in 64 KiB pieces. Truncated input
  // ends the loop asking for more and is reported as a failure below.
  do {
    std::size_t available_out = buffer.size();
    std::uint8_t* next_out = buffer.data();
    result = BrotliDecoderDecompressStream(state, &available_in, &next_in, &available_out, &next_out, nullptr);
    out.insert(out.end(), buffer.data(), next_out);
  } while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT);
  BrotliDecoderDestroyInstance(state);
  if (result != BROTLI_DECODER_RESULT_SUCCESS) return std::nullopt;
  return out;
}

std::vector<std::uint8_t> brotli_compress(std::span<const std::uint8_t> data) {
  std::size_t size = BrotliEncoderMaxCompressedSize(data.size());
  // Brotli answers 0 when the bound does not fit in size_t. The variable is both the capacity
  // going in and the actual length coming out.
  if (size == 0) size = data.size() + 1024;
  std::vector<std::uint8_t> out(size);
  if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, data.size(),
                             data.data(), &size, out.data()))
    return {};
  out.resize(size);
  return out;
}

std::optional<ServedFile> EmbeddedFiles::resolve(const std::string& request_path) const {
  // Drop any query or fragment the web view passed along, before decoding:
  // an escaped "?" or "#" belongs to the file name.
  std::string path = request_path.substr(0, request_path.find_first_of("?#"));
  path = percent_decode(path);
  // "/" becomes empty here and is then mapped to the start page.
  if (!path.empty() && path.back() == '/') path.pop_back();
  if (path.empty()) path = "/index.html";
  if (path.front() != '/') path.insert(path.begin(), '/');

  // "/settings/?tab=1" arrives here as "/settings" and tries that, "/settings.html",
  // "/settings/index.html" and "/index.html" in turn.
  for (const std::string& key : {path, path + ".html", path + "/index.html", std::string("/index.html")}) {
    auto it = table_.find(key);
    if (it == table_.end()) continue;
    auto bytes = plain(key, it->second);
    // A file that is found but cannot be decompressed ends the search; the start page is not
    // served in its place.
    if (!bytes) return std::nullopt;
    // The type follows the key that matched, not the requested path, so a fallback to the start
    // page is sent as HTML.
    return ServedFile{key, std::move(bytes), content_type_for(key)};
  }
  return std::nullopt;
}

std::shared_ptr<const std::vector<std::uint8_t>> EmbeddedFiles::plain(const std::string& key,
                                                                      std::span<const std::uint8_t> compressed) const {
  // Held during decompression too, so two first requests for one file cannot both do the work;
  // requests for other files wait meanwhile.
  std::lock_guard lock(plain_->mutex);
  auto& slot = plain_->files[key];
  if (!slot) {
    auto bytes = brotli_decompress(compressed);
    if (!bytes) {
      // Removes the empty slot that the lookup created, so a failed file leaves nothing in the
      // cache.
      plain_->files.erase(key);
      return nullptr;
    }
    slot = std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes));
  }
  return slot;
}

}  // namespace pw::config
