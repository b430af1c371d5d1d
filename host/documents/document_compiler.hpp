#pragma once
// Turns a Typst template and a data document into PDF bytes or the SVG of
// every page. Failures carry the exact rejection text for the interface.

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "bridge/call.hpp"

namespace pw::process {
class StopSignal;
}

namespace pw::documents {

struct CompileError {
  std::string message;
};

class DocumentCompiler {
 public:
  virtual ~DocumentCompiler() = default;
  virtual std::variant<bridge::Bytes, CompileError> compile_pdf(
      const std::string& source, const std::optional<std::string>& data) = 0;
  virtual std::variant<std::string, CompileError> compile_svg(
      const std::string& source, const std::optional<std::string>& data) = 0;
  // The same for a live preview, which a newer one may replace: once `stop`
  // fires the compilation ends at once with a rejection.
  virtual std::variant<std::string, CompileError> compile_preview_svg(
      const std::string& source, const std::optional<std::string>& data,
      std::shared_ptr<const process::StopSignal> /*stop*/) {
    return compile_svg(source, data);
  }
};

}  // namespace pw::documents
