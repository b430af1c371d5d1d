#pragma once
// The document compiler of the host: the Typst program run as a child
// process for every call, in a private folder that holds only the template
// (with its data written ahead of it as "main.typ"), with package downloads
// off and a time limit. Calls share nothing, so any number may run at once.

#include "documents/document_compiler.hpp"
#include "documents/engine_settings.hpp"

namespace pw::documents {

class TypstCompiler final : public DocumentCompiler {
 public:
  explicit TypstCompiler(EngineSettings settings) : settings_(std::move(settings)) {}

  std::variant<bridge::Bytes, CompileError> compile_pdf(const std::string& source,
                                                        const std::optional<std::string>& data) override;
  std::variant<std::string, CompileError> compile_svg(const std::string& source,
                                                      const std::optional<std::string>& data) override;
  std::variant<std::string, CompileError> compile_preview_svg(const std::string& source,
                                                              const std::optional<std::string>& data,
                                                              std::shared_ptr<const process::StopSignal> stop) override;

 private:
  const EngineSettings settings_;
};

// The rejection texts.
inline constexpr const char* kCompileFailed = "Typst compilation failed:\n";
inline constexpr const char* kExportFailed = "PDF export failed: ";
inline constexpr const char* kReplacedByNewer = "the preview was replaced by a newer one";

}  // namespace pw::documents
