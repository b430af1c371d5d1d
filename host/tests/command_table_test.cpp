/*
 * Checks how a command table routes calls. A fake permission check and a one-command service are
 * plugged into a real table, and reply_text turns whichever reply arrives into one string to
 * compare. Refusals get a "rejected: " prefix, so a single comparison covers both outcomes.
 */
#include "bridge/command_table.hpp"

#include <gtest/gtest.h>

#include "app_commands.hpp"

namespace {

using namespace pw::bridge;

class AllowMain final : public PermissionCheck {
 public:
  std::variant<Scopes, Rejection> check(const std::string& key, const Caller& caller) const override {
    // The count is mutable because check() is const; the test reads it to prove that the check was
    // never asked.
    ++checks;
    if (caller.window_label != "main") return Rejection{"Command " + key + " not allowed by ACL"};
    return Scopes{};
  }
  mutable int checks = 0;
};

class EchoService final : public Service {
 public:
  std::string name() const override { return "echo"; }
  bool handle(const std::string& command, Call call, const Scopes&, Responder respond) override {
    // Returning false without responding leaves the table to send the "not found" reply.
    if (command != "say") return false;
    respond(Json(call.args.value("text", "")));
    return true;
  }
};

std::string reply_text(const CommandTable& table, const std::string& cmd, const std::string& label = "main") {
  std::string out;
  Call call;
  call.command = cmd;
  call.args = {{"text", "hi"}, {"name", "x"}};
  call.caller = {label, "platewise://localhost", true};
  // The callback writes to a local by reference, so the reply must arrive before dispatch returns.
  table.dispatch(std::move(call), [&out](Reply r) {
    if (auto* j = std::get_if<Json>(&r)) out = j->get<std::string>();
    else out = "rejected: " + std::get<Rejection>(r).message;
  });
  return out;
}

TEST(CommandTable, OwnCommandsSkipTheCheckAndServicesPassIt) {
  auto perms = std::make_shared<AllowMain>();
  CommandTable table(std::make_unique<pw::AppCommands>(nullptr, nullptr), perms);
  table.add_service(std::make_unique<EchoService>());
  // The label "other" would be refused if asked, so a greeting shows the check was skipped.
  EXPECT_EQ(reply_text(table, "greet", "other"), "Hello, x! You've been greeted from the native side.");
  EXPECT_EQ(perms->checks, 0);
  EXPECT_EQ(reply_text(table, "plugin:echo|say"), "hi");
  EXPECT_EQ(reply_text(table, "plugin:echo|say", "other"), "rejected: Command plugin:echo|say not allowed by ACL");
  EXPECT_EQ(reply_text(table, "plugin:echo|shout"), "rejected: command plugin:echo|shout not found");
  EXPECT_EQ(reply_text(table, "plugin:none|say"), "rejected: command plugin:none|say not found");
  EXPECT_EQ(reply_text(table, "unknown"), "rejected: command unknown not found");
}

}  // namespace
