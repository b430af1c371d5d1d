/*
 * Drives the dialog service through `handle` against a fake desktop and a main loop that is turned
 * by hand, so a test sees what was shown, on which thread, and what the caller was answered. The
 * fixture sends one call, then runs whatever was posted on a fresh thread and joins it, so the
 * reply is settled before the test reads it. Replies are flattened to text: JSON as its dump, a
 * rejection as "refused: " and its message.
 */
#include "services/dialog/dialog_service.hpp"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using namespace pw::bridge;
using pw::services::DialogService;

// Logs each dialog as one line joined with "|". Both kinds of dialog add to `on_thread`, so its
// last entry belongs to the latest dialog of either kind.
class FakeDesktop final : public Desktop {
 public:
  std::optional<std::string> open_url(const std::string&, const std::optional<std::string>&) override { return {}; }
  std::optional<std::string> open_path(const std::filesystem::path&, const std::optional<std::string>&) override {
    return {};
  }
  std::optional<std::string> reveal_item(const std::filesystem::path&) override { return {}; }
  void message(const std::string& title, const std::string& text, const std::string& kind) override {
    messages.push_back(title + "|" + text + "|" + kind);
    on_thread.push_back(std::this_thread::get_id());
  }
  std::optional<std::filesystem::path> choose_folder(const std::optional<std::string>& title,
                                                     const std::optional<std::filesystem::path>& start) override {
    // An absent title or start folder is logged as "-", so "-|-" means that neither was given.
    asked.push_back(title.value_or("-") + "|" + (start ? start->string() : "-"));
    on_thread.push_back(std::this_thread::get_id());
    return answer;
  }
  std::vector<std::string> messages, asked;
  std::vector<std::thread::id> on_thread;
  // Left empty, it plays a user who cancels the chooser.
  std::optional<std::filesystem::path> answer;
};

// Runs posted tasks later on its own thread, as the window's main loop does.
class MainLoop {
 public:
  void post(std::function<void()> task) { tasks_.push_back(std::move(task)); }
  std::thread::id run() {
    std::thread t([this] {
      for (auto& task : tasks_) task();
    });
    // The id is taken before the join, because a joined std::thread has no id any more.
    const auto id = t.get_id();
    t.join();
    tasks_.clear();
    return id;
  }

 private:
  std::vector<std::function<void()>> tasks_;
};

struct Fixture {
  // The posting lambda reaches `loop` through `this`, so a Fixture must stay where it was built.
  // Members are built in declaration order, which is why `desktop` and `loop` stand before
  // `service`.
  Fixture() : desktop(std::make_shared<FakeDesktop>()),
              service(desktop, [this](std::function<void()> t) { loop.post(std::move(t)); }, "platewise-desk") {}
  // Sends the call, lets the main loop run, and answers the reply.
  std::string call(const std::string& command, Json args) {
    // This text survives when the responder is not called at all.
    std::string out = "(no answer)";
    Call c;
    c.command = "plugin:dialog|" + command;
    c.args = std::move(args);
    service.handle(command, std::move(c), Scopes{}, [&out](Reply r) {
      if (auto* j = std::get_if<Json>(&r)) out = j->dump();
      else out = "refused: " + std::get<Rejection>(r).message;
    });
    // Posted work runs only here, while `out` is still alive for the responder that refers to it.
    main_thread = loop.run();
    return out;
  }
  std::shared_ptr<FakeDesktop> desktop;
  MainLoop loop;
  std::thread::id main_thread;
  DialogService service;
};

TEST(DialogService, MessageBoxRunsOnTheMainThread) {
  Fixture f;
  EXPECT_EQ(f.call("message", {{"message", "Saved."}}), "null");
  EXPECT_EQ(f.desktop->on_thread.back(), f.main_thread);
  EXPECT_EQ(f.call("message", {{"message", "Disk full"}, {"title", "Backup"}, {"kind", "error"}}), "null");
  // A text that is not a string is shown as its JSON form, here "42".
  EXPECT_EQ(f.call("message", {{"message", 42}}), "null");
  EXPECT_EQ(f.desktop->messages, (std::vector<std::string>{"platewise-desk|Saved.|info", "Backup|Disk full|error",
                                                           "platewise-desk|42|info"}));
  EXPECT_EQ(f.call("message", Json::object()), "refused: message needs the text to show");
}

TEST(DialogService, FolderChooserAnswersThePathOrNull) {
  Fixture f;
  const Json folder = {{"options", {{"directory", true}, {"multiple", false}}}};
  EXPECT_EQ(f.call("open", folder), "null");  // cancelled
  f.desktop->answer = "/home/u/Backups";
  EXPECT_EQ(f.call("open", folder), R"("/home/u/Backups")");
  EXPECT_EQ(f.desktop->on_thread.back(), f.main_thread);
  // With `multiple` the single chosen path comes back inside an array.
  EXPECT_EQ(f.call("open", {{"options", {{"directory", true}, {"multiple", true}, {"title", "Backup to"},
                                         {"defaultPath", "/home/u"}}}}),
            R"(["/home/u/Backups"])");
  EXPECT_EQ(f.desktop->asked, (std::vector<std::string>{"-|-", "-|-", "Backup to|/home/u"}));
  EXPECT_EQ(f.call("open", {{"options", {{"directory", false}}}}),
            "refused: only choosing a folder is supported (options.directory must be true)");
  EXPECT_EQ(f.call("save", Json::object()), "refused: the save dialog is not supported");
  // For a command the service does not know, `handle` returns false.
  Call c;
  EXPECT_FALSE(f.service.handle("confirm", c, Scopes{}, [](Reply) {}));
}

}  // namespace
