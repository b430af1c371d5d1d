/*
 * Compiles scope values into patterns and tests addresses and paths against them. append_glob
 * breaks either kind of pattern into literal runs and wildcards, and Pattern::matches walks these
 * parts by backtracking. CompiledScope sorts its values into allow and deny lists for addresses
 * and for paths. A query normalises its text, then tries the deny list before the allow list, and
 * is refused when neither matches.
 */
#include "config/scope_match.hpp"

#include <cctype>

namespace pw::config {

namespace {

using Piece = Pattern::Piece;

// Splits glob text into literal runs and wildcards.
template <typename Part>
void append_glob(std::vector<Part>& parts, std::string_view glob) {
  std::size_t i = 0;
  while (i < glob.size()) {
    if (glob[i] == '*') {
      const bool twice = i + 1 < glob.size() && glob[i + 1] == '*';
      parts.push_back({twice ? Piece::DoubleStar : Piece::Star, {}});
      i += twice ? 2 : 1;
      while (i < glob.size() && glob[i] == '*') ++i;  // "***" is "**"
      continue;
    }
    const auto next = glob.find('*', i);
    const auto end = next == std::string_view::npos ? glob.size() : next;
    if (!parts.empty() && parts.back().piece == Piece::Literal)
      parts.back().text.append(glob.substr(i, end - i));
    else
      parts.push_back({Piece::Literal, std::string(glob.substr(i, end - i))});
    i = end;
  }
}

}  // namespace

Pattern Pattern::url(std::string_view pattern) {
  Pattern p;
  append_glob(p.parts_, pattern);
  // In an address every "*" may span "/".
  for (auto& part : p.parts_)
    if (part.piece == Piece::Star) part.piece = Piece::DoubleStar;
  return p;
}

std::optional<Pattern> Pattern::path(std::string_view pattern, const ScopeFolders& folders) {
  Pattern p;
  p.star_crosses_separator_ = false;
  if (!pattern.empty() && pattern.front() == '$') {
    std::size_t end = 1;
    while (end < pattern.size() && std::isupper(static_cast<unsigned char>(pattern[end]))) ++end;
    const std::string_view name = pattern.substr(1, end - 1);
    const std::filesystem::path* folder = name == "APPDATA"    ? &folders.app_data
                                          : name == "DESKTOP"  ? &folders.desktop
                                          : name == "DOWNLOAD" ? &folders.download
                                          : name == "APPCONFIG" ? &folders.app_config
                                                               : nullptr;
    if (!folder || folder->empty()) return std::nullopt;
    auto normal = normalise_path(folder->string());
    if (!normal) return std::nullopt;
    // The folder is taken literally: a "*" in its name is no wildcard.
    p.parts_.push_back({Piece::Literal, *normal});
    pattern.remove_prefix(end);
    // "/" after the root folder would double the separator.
    if (*normal == "/" && !pattern.empty() && pattern.front() == '/') pattern.remove_prefix(1);
  }
  append_glob(p.parts_, pattern);
  return p;
}

bool Pattern::matches(std::string_view text) const {
  // Backtracking over the parts; patterns hold one or two wildcards, so this
  // stays cheap.
  auto match = [&](auto& self, std::size_t part, std::size_t pos) -> bool {
    // The whole text must be used up; a pattern that fits only the start fails.
    if (part == parts_.size()) return pos == text.size();
    const Part& p = parts_[part];
    if (p.piece == Piece::Literal) {
      if (text.substr(pos, p.text.size()) != p.text) return false;
      return self(self, part + 1, pos + p.text.size());
    }
    const bool crosses = p.piece == Piece::DoubleStar || star_crosses_separator_;
    // Tries the shortest run first, so a wildcard may match nothing, then grows it by one
    // character. A star that may not cross still tries the position just before "/", which leaves
    // the slash to the next literal.
    for (std::size_t end = pos;; ++end) {
      if (self(self, part + 1, end)) return true;
      if (end == text.size() || (!crosses && text[end] == '/')) return false;
    }
  };
  return match(match, 0, 0);
}

std::optional<std::string> normalise_path(std::string_view path) {
  // System calls end a name at NUL, so the name matched and the name opened would differ.
  if (path.empty() || path.find('\0') != std::string_view::npos) return std::nullopt;
  const std::filesystem::path p(path);
  if (!p.is_absolute()) return std::nullopt;
  std::string normal = p.lexically_normal().string();
  while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  return normal;
}

std::string normalise_url(std::string_view url) {
  std::string out(url);
  const auto colon = out.find(':');
  if (colon == std::string::npos) return out;
  // A colon after other characters, as in "/a:b", is no scheme mark and leaves the text unchanged.
  for (std::size_t i = 0; i < colon; ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return out;  // no scheme
  }
  for (std::size_t i = 0; i < colon; ++i) out[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[i])));
  return out;
}

CompiledScope::CompiledScope(const bridge::Scope& scope, const ScopeFolders& folders) { add(scope, folders); }

void CompiledScope::add(const bridge::Scope& scope, const ScopeFolders& folders) {
  auto compile = [&](const std::vector<bridge::ScopeValue>& values, std::vector<Pattern>& urls,
                     std::vector<Pattern>& paths) {
    for (const auto& v : values) {
      if (v.kind == bridge::ScopeValue::Kind::Url) {
        urls.push_back(Pattern::url(v.pattern));
      } else if (auto p = Pattern::path(v.pattern, folders)) {
        paths.push_back(std::move(*p));
      }
    }
  };
  compile(scope.allow, url_allow_, path_allow_);
  compile(scope.deny, url_deny_, path_deny_);
}

bool CompiledScope::allows_url(std::string_view url) const {
  const std::string normal = normalise_url(url);
  // Deny goes first, so it wins over any allow value, however narrow.
  for (const auto& d : url_deny_)
    if (d.matches(normal)) return false;
  for (const auto& a : url_allow_)
    if (a.matches(normal)) return true;
  return false;
}

bool CompiledScope::allows_path(std::string_view path) const {
  const auto normal = normalise_path(path);
  if (!normal) return false;
  for (const auto& d : path_deny_)
    if (d.matches(*normal)) return false;
  for (const auto& a : path_allow_)
    if (a.matches(*normal)) return true;
  return false;
}

}  // namespace pw::config
