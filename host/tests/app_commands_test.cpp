#include "app_commands.hpp"

#include <gtest/gtest.h>

namespace {

using pw::bridge::Json;

struct Answer {
  bool answered = false;
  pw::bridge::Reply reply;
};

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

std::string rejection(const Answer& a) { return std::get<pw::bridge::Rejection>(a.reply).message; }

TEST(AppCommands, GreetAnswersTheGreeting) {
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
}

TEST(AppCommands, OnlyWholeCaseSensitiveNamesAreHandled) {
  pw::AppCommands commands(nullptr, nullptr);
  for (const char* name : {"Greet", "greet2", "compile_typst_svgx", "compile_Typst", "gree", ""}) {
    bool handled = true;
    auto a = run(commands, name, {{"name", "x"}, {"source", "x"}}, &handled);
    EXPECT_FALSE(handled) << name;
    EXPECT_FALSE(a.answered) << name;
  }
}

}  // namespace
