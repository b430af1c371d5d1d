#include "documents/diagnostics.hpp"

#include <charconv>

#include "documents/typst_literal.hpp"

namespace pw::documents {

namespace {

bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

std::string_view trim_left(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return s;
}

// A template sees only its own text: whatever the engine says about another
// file or a package is answered as the file not being there.
bool is_file_message(std::string_view message) {
  static constexpr std::string_view kFileMessages[] = {
      "file not found (searched at ", "failed to load file (", "file is not valid utf-8",
      "failed to download package", "package not found", "failed to load package",
      "failed to decompress package", "failed to load package manifest"};
  for (auto prefix : kFileMessages)
    if (starts_with(message, prefix)) return true;
  return false;
}

// "main.typ:12:4" as the engine prints it: 1-based line, 0-based column.
std::optional<SourceSpan> read_location(std::string_view text, int lines_before) {
  const auto last = text.rfind(':');
  if (last == std::string_view::npos) return std::nullopt;
  const auto middle = text.rfind(':', last - 1);
  if (middle == std::string_view::npos || middle == 0) return std::nullopt;
  int line = 0;
  int column = 0;
  auto l = text.substr(middle + 1, last - middle - 1);
  auto c = text.substr(last + 1);
  if (std::from_chars(l.data(), l.data() + l.size(), line).ec != std::errc{}) return std::nullopt;
  if (std::from_chars(c.data(), c.data() + c.size(), column).ec != std::errc{}) return std::nullopt;
  return SourceSpan{line - lines_before, column + 1};
}

// A quoted message escapes the same characters as a Typst string does.
std::string debug_string(std::string_view s) { return typst_string(s); }

std::string render_span(const std::optional<SourceSpan>& span) {
  if (!span) return "detached";
  return "main.typ:" + std::to_string(span->line) + ":" + std::to_string(span->column);
}

}  // namespace

std::vector<SourceDiagnostic> read_engine_errors(std::string_view report, int lines_before) {
  enum class In { Nothing, Error, Trace, Warning };
  std::vector<SourceDiagnostic> errors;
  In in = In::Nothing;
  bool in_message = false;  // lines still belong to the current item's message
  std::size_t pos = 0;
  while (pos <= report.size()) {
    auto end = report.find('\n', pos);
    if (end == std::string_view::npos) end = report.size();
    std::string_view line = report.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    if (starts_with(line, "error: ")) {
      errors.push_back(SourceDiagnostic{std::string(line.substr(7)), std::nullopt, {}, {}});
      in = In::Error;
      in_message = true;
      continue;
    }
    if (starts_with(line, "warning: ")) {
      in = In::Warning;
      in_message = false;
      continue;
    }
    if (starts_with(line, "help: ")) {
      if (in == In::Error || in == In::Trace) {
        errors.back().trace.push_back(TracePoint{std::string(line.substr(6)), std::nullopt});
        in = In::Trace;
        in_message = true;
      } else {
        in_message = false;
      }
      continue;
    }
    if (in == In::Nothing || in == In::Warning) continue;

    const auto body = trim_left(line);
    if (starts_with(body, "\xE2\x94\x8C\xE2\x94\x80 ")) {  // "┌─ " before the place
      auto span = read_location(body.substr(7), lines_before);
      if (in == In::Error) errors.back().span = span;
      else errors.back().trace.back().span = span;
      in_message = false;
      continue;
    }
    if (starts_with(body, "= hint: ")) {
      if (in == In::Error) errors.back().hints.emplace_back(body.substr(8));
      continue;
    }
    // A message of several lines (a panic showing a dictionary) goes on
    // until the place, or the blank line that ends an item without one.
    if (line.empty()) {
      in_message = false;
      continue;
    }
    if (in_message) {
      auto& target = in == In::Error ? errors.back().message : errors.back().trace.back().message;
      target += '\n';
      target += line;
    }
  }
  for (auto& e : errors) {
    if (!is_file_message(e.message)) continue;
    e.message = std::string(kFileNotFound);
    // The engine's hints there speak of its project root and command line,
    // which a template has no part in.
    e.hints.clear();
  }
  return errors;
}

std::string render_diagnostics(const std::vector<SourceDiagnostic>& errors) {
  std::string out = "[";
  for (std::size_t i = 0; i < errors.size(); ++i) {
    const auto& e = errors[i];
    if (i) out += ", ";
    out += "SourceDiagnostic { severity: Error, span: " + render_span(e.span) +
           ", message: " + debug_string(e.message) + ", trace: [";
    for (std::size_t t = 0; t < e.trace.size(); ++t) {
      if (t) out += ", ";
      out += "Spanned { v: " + debug_string(e.trace[t].message) + ", span: " + render_span(e.trace[t].span) + " }";
    }
    out += "], hints: [";
    for (std::size_t h = 0; h < e.hints.size(); ++h) {
      if (h) out += ", ";
      out += debug_string(e.hints[h]);
    }
    out += "] }";
  }
  return out + "]";
}

SourceDiagnostic plain_error(std::string message) { return SourceDiagnostic{std::move(message), std::nullopt, {}, {}}; }

}  // namespace pw::documents
