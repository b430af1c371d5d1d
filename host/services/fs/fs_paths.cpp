/*
 * Turns the path text of a command into an absolute path and decides whether the call's scopes
 * permit it. Decoding and resolving work on text alone; the scope check comes last and reads the
 * disk to follow links. Failures come back as values, either nothing or a message, for the caller
 * to pass on.
 */
#include "services/fs/fs_paths.hpp"

#include "services/path/base_directory.hpp"

namespace pw::services {

namespace fs = std::filesystem;

namespace {
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<std::string> uri_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '%') {
      // Both digits must be there: "%2" gives 0 + 2 >= 2 and is refused, while "%41" passes and
      // becomes 4 * 16 + 1 = 65, the letter A.
      if (i + 2 >= text.size()) return std::nullopt;
      const int hi = hex_value(text[i + 1]);
      const int lo = hex_value(text[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      c = static_cast<char>(hi * 16 + lo);
      i += 2;
    }
    if (c == '\0') return std::nullopt;
    out += c;
  }
  return out;
}

std::variant<fs::path, std::string> resolve_fs_path(const std::string& raw, const nlohmann::json& options,
                                                    const Folders& folders) {
  if (raw.empty()) return std::string("the path is empty");
  if (raw.find('\0') != std::string::npos) return std::string("the path holds a NUL character");
  fs::path path(raw);
  // A null baseDir counts as absent.
  const nlohmann::json* base =
      options.is_object() && options.contains("baseDir") && !options["baseDir"].is_null() ? &options["baseDir"] : nullptr;
  if (base) {
    if (!base->is_number_integer()) return std::string("baseDir must be a directory number");
    auto folder = base_directory_path(base->get<std::int64_t>(), folders);
    if (auto* error = std::get_if<std::string>(&folder)) return *error;
    // An absolute path stays as it is, though a given baseDir must still be a known number.
    if (path.is_relative()) path = std::get<fs::path>(folder) / path;
  }
  if (path.is_relative()) return "the path " + raw + " is relative and no base folder was given";
  return path.lexically_normal();
}

std::optional<std::string> check_scope(const fs::path& path, const bridge::Scopes& scopes) {
  const std::string refusal = "forbidden path: " + path.string();
  if (!scopes.allows_path(path.string())) return refusal;
  std::error_code ec;
  // Only the part of the path that exists is resolved, so a file still to be created can be
  // checked too.
  const fs::path real = fs::weakly_canonical(path, ec);
  if (!ec && real != path && !scopes.allows_path(real.string())) return refusal;
  return std::nullopt;
}

}  // namespace pw::services
