#include "documents/make_compiler.hpp"

namespace pw::documents {

namespace {
class NotYetCompiler final : public DocumentCompiler {
 public:
  std::variant<bridge::Bytes, CompileError> compile_pdf(const std::string&, const std::optional<std::string>&) override {
    return CompileError{"the document compiler is not available yet"};
  }
  std::variant<std::string, CompileError> compile_svg(const std::string&, const std::optional<std::string>&) override {
    return CompileError{"the document compiler is not available yet"};
  }
};
}  // namespace

std::shared_ptr<DocumentCompiler> make_compiler() { return std::make_shared<NotYetCompiler>(); }

}  // namespace pw::documents
