/*
 * Sends commands to an OpenerService and compares each answer, and the list of what reached the
 * desktop, with the expected ones. The desktop is a fake that records requests instead of starting
 * programs, and the scopes come from the same PermissionSet code that grants them to a page.
 * Answers are taken right after handle returns, so these tests cover only commands that are
 * answered before that.
 */
#include "services/opener/opener_service.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "config/permission_set.hpp"

namespace {

using namespace pw::bridge;
using pw::services::OpenerService;

class FakeDesktop final : public Desktop {
 public:
  std::optional<std::string> open_url(const std::string& url, const std::optional<std::string>&) override {
    opened.push_back("url " + url);
    return fail;
  }
  std::optional<std::string> open_path(const std::filesystem::path& p, const std::optional<std::string>&) override {
    opened.push_back("path " + p.string());
    return fail;
  }
  std::optional<std::string> reveal_item(const std::filesystem::path& p) override {
    opened.push_back("reveal " + p.string());
    return fail;
  }
  void message(const std::string&, const std::string&, const std::string&) override {}
  std::optional<std::filesystem::path> choose_folder(const std::optional<std::string>&,
                                                     const std::optional<std::filesystem::path>&) override {
    return std::nullopt;
  }
  std::vector<std::string> opened;
  // Returned by each opening method: empty means success, a text is the failure the service has to
  // pass on.
  std::optional<std::string> fail;
};

// The scopes the real permission set grants to the command.
Scopes scopes_for(const std::string& command) {
  const auto set = pw::config::PermissionSet::resolved(
      "main", {"/home/u/.local/share/in.platewise.desk", "/home/u/Desktop", "/home/u/Downloads"});
  // std::get throws if the permission set refuses the command, so a command that is no longer
  // granted fails the test here and does not run with empty scopes.
  return std::get<Scopes>(set.check("plugin:opener|" + command, {"main", "platewise://localhost", true}));
}

// The responder writes to a local variable by reference, so it must run before handle returns. If
// it does not run, "(no answer)" is left and the comparison fails.
std::string call(OpenerService& s, const std::string& command, Json args) {
  std::string out = "(no answer)";
  Call c;
  c.command = "plugin:opener|" + command;
  c.args = std::move(args);
  s.handle(command, std::move(c), scopes_for(command), [&out](Reply r) {
    if (auto* j = std::get_if<Json>(&r)) out = j->dump();
    else out = "refused: " + std::get<Rejection>(r).message;
  });
  return out;
}

TEST(OpenerService, OpensWithinTheScopesOnly) {
  auto desktop = std::make_shared<FakeDesktop>();
  int on_main = 0;
  // Runs each task at once and counts it, which keeps the test on one thread and shows what was
  // handed to the main thread.
  OpenerService s(desktop, [&on_main](std::function<void()> t) { ++on_main; t(); });
  struct Case {
    const char* command;
    Json args;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"open_url", {{"url", "https://platewise.example.in/help"}}, "null"},
      {"open_url", {{"url", "mailto:support@example.in"}}, "null"},
      {"open_url", {{"url", "file:///etc/passwd"}}, "refused: Not allowed to open url file:///etc/passwd"},
      {"open_url", {{"url", "javascript:alert(1)"}}, "refused: Not allowed to open url javascript:alert(1)"},
      {"open_url", Json::object(), "refused: open_url needs the url to open"},
      {"open_url", {{"url", "https://x.in"}, {"with", "xterm"}}, "refused: opening with a named program is not allowed"},
      {"open_path", {{"path", "/home/u/.local/share/in.platewise.desk/print/../print/invoice.pdf"}}, "null"},
      {"open_path", {{"path", "/home/u/Downloads/setup.exe"}, {"with", nullptr}}, "null"},
      {"open_path", {{"path", "print/invoice.pdf"}}, "refused: open_path needs an absolute path, not print/invoice.pdf"},
      {"open_path", {{"path", 3}}, "refused: open_path needs the path to open"},
      {"reveal_item_in_dir", {{"path", "/home/u/Desktop/export.xlsx"}}, "null"},
      {"reveal_item_in_dir", {{"paths", {"/home/u/Desktop/a.xlsx", "/home/u/Desktop/b.xlsx"}}}, "null"},
  };
  for (const auto& c : cases) EXPECT_EQ(call(s, c.command, c.args), c.expected) << c.args.dump();
  // Refused calls leave no entry here. The path with "print/../print" arrives already folded, and
  // the two revealed paths keep the order in which they were given.
  EXPECT_EQ(desktop->opened, (std::vector<std::string>{
                                 "url https://platewise.example.in/help",
                                 "url mailto:support@example.in",
                                 "path /home/u/.local/share/in.platewise.desk/print/invoice.pdf",
                                 "path /home/u/Downloads/setup.exe",
                                 "reveal /home/u/Desktop/export.xlsx",
                                 "reveal /home/u/Desktop/a.xlsx",
                                 "reveal /home/u/Desktop/b.xlsx",
                             }));
  // Two addresses, two paths and two reveal calls make six. The call that reveals two files counts
  // once, although it adds two entries to the list above, and the refused calls add nothing.
  EXPECT_EQ(on_main, 6);
}

TEST(OpenerService, PassesTheDesktopsFailureOn) {
  auto desktop = std::make_shared<FakeDesktop>();
  desktop->fail = "no program is associated with .typ files";
  // Without a main-thread function the task still has to run and answer, or call would return "(no
  // answer)".
  OpenerService s(desktop, nullptr);
  EXPECT_EQ(call(s, "open_path", {{"path", "/home/u/Desktop/kot.typ"}}),
            "refused: no program is associated with .typ files");
  Call c;
  // A command the service does not know is left unclaimed by returning false.
  EXPECT_FALSE(s.handle("open", c, Scopes{}, [](Reply) {}));
}

}  // namespace
