/*
 * Builds the Typst compiler with settings read afresh from the environment on each call.
 */
#include "documents/make_compiler.hpp"

#include "documents/typst_compiler.hpp"

namespace pw::documents {

std::shared_ptr<DocumentCompiler> make_compiler() {
  return std::make_shared<TypstCompiler>(EngineSettings::from_environment());
}

}  // namespace pw::documents
