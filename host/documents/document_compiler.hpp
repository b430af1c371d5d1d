#pragma once
// Turns a Typst template and a data document into PDF bytes or the SVG of
// every page. Failures carry the exact rejection text for the interface.

#include <optional>
#include <string>
#include <variant>

#include "bridge/call.hpp"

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
};

}  // namespace pw::documents
