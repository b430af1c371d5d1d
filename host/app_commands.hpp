#pragma once
// The dispatcher of the application's own commands: greet, compile_typst,
// compile_typst_svg and print_typst. Names match whole and case-sensitively;
// arguments are read in a fixed order and a missing or mistyped one is
// rejected with the bridge's invalid-argument text before any body runs.
//
// compile_typst_svg may name a `preview` (a live preview of the page): a
// newer call of the same page and preview stops the older one, which is
// answered with a rejection.
//
// print_typst {source, data, payload} compiles like compile_typst and hands
// the PDF straight to "plugin:printer|print_pdf_data" (the payload with the
// PDF as its `data`), so a printout's PDF never crosses the bridge. That
// call goes back through the command table as the caller's own, so the
// permission check applies to it as to a page's.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bridge/own_commands.hpp"
#include "documents/document_compiler.hpp"
#include "documents/preview_stops.hpp"

namespace pw {

// Runs a body somewhere other than the caller's thread (the window's main
// thread must not wait for a compilation). Tests pass an inline runner.
using BodyRunner = std::function<void(std::function<void()>)>;

std::string greeting(const std::string& name);

// The invalid-argument texts of the bridge.
std::string missing_key_text(const std::string& command, const std::string& key);
std::string wrong_type_text(const std::string& command, const std::string& key,
                            const bridge::Json& value, const std::string& expected);

// Sends a call on through the command table (permission check included).
using Forward = std::function<void(bridge::Call, bridge::Responder)>;

class AppCommands final : public bridge::OwnCommands {
 public:
  AppCommands(std::shared_ptr<documents::DocumentCompiler> compiler, BodyRunner runner);
  bool dispatch(bridge::Call& call, bridge::Responder& respond) override;
  // Set once, by whoever owns the table this dispatcher sits in, before the first call.
  void forward_to(Forward forward) { forward_ = std::move(forward); }

 private:
  std::shared_ptr<documents::DocumentCompiler> compiler_;
  BodyRunner runner_;
  Forward forward_;
  std::shared_ptr<documents::PreviewStops> previews_ = std::make_shared<documents::PreviewStops>();
};

}  // namespace pw
