#pragma once
// The engine's error reports, read from what it prints and rendered as the
// list of records that a rejection carries.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pw::documents {

// A place in the template: 1-based line and column of the template's own text.
struct SourceSpan {
  int line = 0;
  int column = 0;
};

struct TracePoint {
  std::string message;
  std::optional<SourceSpan> span;
};

struct SourceDiagnostic {
  std::string message;
  std::optional<SourceSpan> span;  // none when the engine names no place
  std::vector<TracePoint> trace;
  std::vector<std::string> hints;
};

// Reads the error diagnostics from the engine's report on standard error
// (its human-readable form). Warnings are left out. `lines_before` is the
// number of lines the service wrote ahead of the template; reported lines
// are shifted back by that much. File and package errors are reported the
// way a world that holds nothing but the template answers them.
std::vector<SourceDiagnostic> read_engine_errors(std::string_view report, int lines_before);

// "[SourceDiagnostic { severity: Error, span: ..., message: \"...\", trace: [...], hints: [...] }, ...]"
std::string render_diagnostics(const std::vector<SourceDiagnostic>& errors);

// One diagnostic with no place, for failures around the engine itself.
SourceDiagnostic plain_error(std::string message);

// The message a template gets when it reads any file, image or package.
inline constexpr std::string_view kFileNotFound = "file not found (searched at .)";

}  // namespace pw::documents
