#pragma once
// The dispatcher of the application's own commands: greet, compile_typst and
// compile_typst_svg. Names match whole and case-sensitively; arguments are
// read in a fixed order and a missing or mistyped one is rejected with the
// bridge's invalid-argument text before any body runs.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bridge/own_commands.hpp"
#include "documents/document_compiler.hpp"

namespace pw {

// Runs a body somewhere other than the caller's thread (the window's main
// thread must not wait for a compilation). Tests pass an inline runner.
using BodyRunner = std::function<void(std::function<void()>)>;

std::string greeting(const std::string& name);

// The invalid-argument texts of the bridge.
std::string missing_key_text(const std::string& command, const std::string& key);
std::string wrong_type_text(const std::string& command, const std::string& key,
                            const bridge::Json& value, const std::string& expected);

class AppCommands final : public bridge::OwnCommands {
 public:
  AppCommands(std::shared_ptr<documents::DocumentCompiler> compiler, BodyRunner runner);
  bool dispatch(bridge::Call& call, bridge::Responder& respond) override;

 private:
  std::shared_ptr<documents::DocumentCompiler> compiler_;
  BodyRunner runner_;
};

}  // namespace pw
