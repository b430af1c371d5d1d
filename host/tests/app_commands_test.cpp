#include "app_commands.hpp"

#include <gtest/gtest.h>

#include "bridge/base64.hpp"

namespace {

using pw::bridge::Json;

// The flag separates a command that never answered from one whose reply merely equals the default
// value.
struct Answer {
  bool answered = false;
  pw::bridge::Reply reply;
};

// The responder refers to the local answer, so a command must reply before dispatch returns, as
// the ones tested here do. `handled` may be null when the caller does not care whether the name
// was known.
Answer run(pw::AppCommands& commands, const std::string& name, Json args, bool* handled = nullptr) {
  Answer a;
  pw::bridge::Call call;
  call.command = name;
  call.args = std::move(args);
  pw::bridge::Responder respond = [&a](pw::bridge::Reply r) {
    a.answered = true;
    a.reply = std::move(r);
  };
  const bool h = commands.dispatch(call, respond);
  if (handled) *handled = h;
  return a;
}

// std::get throws when the reply is not a rejection, so an unexpected success fails the test.
std::string rejection(const Answer& a) { return std::get<pw::bridge::Rejection>(a.reply).message; }

TEST(AppCommands, GreetAnswersTheGreeting) {
  // Greeting needs neither of the two constructor arguments, so both are null.
  pw::AppCommands commands(nullptr, nullptr);
  auto a = run(commands, "greet", {{"name", "Asha"}});
  ASSERT_TRUE(a.answered);
  EXPECT_EQ(std::get<Json>(a.reply), "Hello, Asha! You've been greeted from the native side.");
  auto empty = run(commands, "greet", {{"name", ""}});
  EXPECT_EQ(std::get<Json>(empty.reply), "Hello, ! You've been greeted from the native side.");
}

TEST(AppCommands, ArgumentErrorsCarryTheBridgeTexts) {
  pw::AppCommands commands(nullptr, nullptr);
  EXPECT_EQ(rejection(run(commands, "greet", Json::object())),
            "invalid args `name` for command `greet`: command greet missing required key name");
  EXPECT_EQ(rejection(run(commands, "greet", {{"name", 5}})),
            "invalid args `name` for command `greet`: invalid type: integer `5`, expected a string");
  EXPECT_EQ(rejection(run(commands, "compile_typst", {{"source", 1}, {"data", 2}})),
            "invalid args `source` for command `compile_typst`: invalid type: integer `1`, expected a string");
  EXPECT_EQ(rejection(run(commands, "compile_typst_svg", {{"source", "x"}, {"data", true}})),
            "invalid args `data` for command `compile_typst_svg`: invalid type: boolean `true`, expected a string");
  EXPECT_EQ(rejection(run(commands, "compile_typst_svg", {{"source", "x"}, {"preview", 1}})),
            "invalid args `preview` for command `compile_typst_svg`: invalid type: integer `1`, expected a string");
}

TEST(AppCommands, OnlyWholeCaseSensitiveNamesAreHandled) {
  pw::AppCommands commands(nullptr, nullptr);
  // The names cover wrong case, extra trailing characters, a mere prefix ("gree") and the empty
  // string.
  for (const char* name : {"Greet", "greet2", "compile_typst_svgx", "compile_Typst", "print_typst2", "gree", ""}) {
    // Starts as true so that the expected false can only come from dispatch.
    bool handled = true;
    auto a = run(commands, name, {{"name", "x"}, {"source", "x"}}, &handled);
    EXPECT_FALSE(handled) << name;
    EXPECT_FALSE(a.answered) << name;
  }
}

// Answers a fixed PDF, or fails with a fixed text for the source "broken".
class FakeCompiler final : public pw::documents::DocumentCompiler {
 public:
  std::variant<pw::bridge::Bytes, pw::documents::CompileError> compile_pdf(const std::string& source,
                                                                           const std::optional<std::string>&) override {
    // Gives tests a compile error on demand, without needing a template that really fails.
    if (source == "broken") return pw::documents::CompileError{"Typst compilation failed:\n[...]"};
    return pw::bridge::Bytes{'%', 'P', 'D', 'F', '-', '1'};
  }
  std::variant<std::string, pw::documents::CompileError> compile_svg(const std::string&,
                                                                     const std::optional<std::string>&) override {
    return std::string("<svg/>");
  }
};

TEST(AppCommands, CompileTypstAnswersRawBytes) {
  pw::AppCommands commands(std::make_shared<FakeCompiler>(), nullptr);
  auto a = run(commands, "compile_typst", {{"source", "= KOT"}});
  // The PDF is answered as raw bytes and not as text inside JSON.
  EXPECT_EQ(std::get<pw::bridge::Bytes>(a.reply), (pw::bridge::Bytes{'%', 'P', 'D', 'F', '-', '1'}));
}

TEST(AppCommands, PrintTypstHandsThePdfToThePrinterAsTheCaller) {
  pw::AppCommands commands(std::make_shared<FakeCompiler>(), nullptr);
  std::vector<pw::bridge::Call> forwarded;
  // Stands in for whatever serves the forwarded command: it records the call and answers at once,
  // and that answer must come back as the reply to print_typst.
  commands.forward_to([&](pw::bridge::Call c, pw::bridge::Responder respond) {
    forwarded.push_back(c);
    respond(Json{{"success", true}, {"message", "Print job submitted"}});
  });

  pw::bridge::Call call;
  call.command = "print_typst";
  call.args = {{"source", "= KOT"}, {"data", "{}"}, {"payload", {{"printerName", "Kitchen"}, {"settings", "1x"}}}};
  // A caller and page id different from the defaults, so the checks below can tell that they were
  // carried over to the forwarded call.
  call.caller = {"main", "platewise://localhost", true};
  call.page_id = 7;
  Answer a;
  pw::bridge::Responder respond = [&a](pw::bridge::Reply r) {
    a.answered = true;
    a.reply = std::move(r);
  };
  ASSERT_TRUE(commands.dispatch(call, respond));
  EXPECT_EQ(std::get<Json>(a.reply), (Json{{"success", true}, {"message", "Print job submitted"}}));
  ASSERT_EQ(forwarded.size(), 1u);
  EXPECT_EQ(forwarded[0].command, "plugin:printer|print_pdf_data");
  EXPECT_EQ(forwarded[0].caller.window_label, "main");
  EXPECT_TRUE(forwarded[0].caller.local);
  EXPECT_EQ(forwarded[0].page_id, 7u);
  // The printer settings are kept and the PDF joins them as base64 under `data` inside the
  // payload. The outer `data`, here "{}", and the source are input for the template and do not
  // reach the printer.
  EXPECT_EQ(forwarded[0].args,
            (Json{{"payload", {{"printerName", "Kitchen"}, {"settings", "1x"}, {"data", pw::bridge::base64_encode({'%', 'P', 'D', 'F', '-', '1'})}}}}));

  // A template that does not compile is answered with the compiler's text; nothing is printed.
  auto broken = run(commands, "print_typst", {{"source", "broken"}});
  EXPECT_EQ(rejection(broken), "Typst compilation failed:\n[...]");
  // Still the one call from the successful print above, so the failed compile forwarded nothing.
  EXPECT_EQ(forwarded.size(), 1u);
  // The source "x" would compile, so the rejection comes from the payload alone: when present it
  // must be a map, although the call before this one left it out.
  EXPECT_EQ(rejection(run(commands, "print_typst", {{"source", "x"}, {"payload", 3}})),
            "invalid args `payload` for command `print_typst`: invalid type: integer `3`, expected a map");
}

}  // namespace
