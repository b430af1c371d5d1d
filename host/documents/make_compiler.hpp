#pragma once

#include <memory>

#include "documents/document_compiler.hpp"

namespace pw::documents {

// The compiler the host uses: the Typst engine run as a child process.
std::shared_ptr<DocumentCompiler> make_compiler();

}  // namespace pw::documents
