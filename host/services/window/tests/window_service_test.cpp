/*
 * Drives WindowService through its handle method against a fake window that logs operations, and
 * compares each answer as text. The fixture's main-thread runner executes a task inline and counts
 * it, so an answer is ready when call returns. One test follows a maximise and restore sequence,
 * one covers queries and toggles, and one covers refusals together with the physical size
 * conversion.
 */
#include "services/window/window_service.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace pw::bridge;
using pw::services::WindowService;

// Records every operation so the test sees what reached the window and in
// which order.
class FakeWindow final : public WindowControl {
 public:
  std::string label() const override { return "main"; }
  void maximize() override { ops.push_back("maximize"); maximized = true; }
  void unmaximize() override { ops.push_back("unmaximize"); maximized = false; }
  void minimize() override { ops.push_back("minimize"); minimized = true; }
  bool is_maximized() const override { return maximized; }
  bool is_minimized() const override { return minimized; }
  // Clears maximized as well, so that flag alone cannot show that the service restored the window
  // first. The unmaximize entry in ops can.
  void set_size(LogicalSize s) override {
    ops.push_back("set_size " + std::to_string(int(s.width)) + "x" + std::to_string(int(s.height)));
    maximized = false;
    size = s;
  }
  LogicalSize inner_size() const override { return size; }
  void center() override { ops.push_back("center"); }
  void close() override { ops.push_back("close"); }
  // A scale other than 1 makes a mix-up of logical and physical sizes visible.
  double scale_factor() const override { return 2.0; }
  std::string title() const override { return "platewise-desk"; }

  std::vector<std::string> ops;
  bool maximized = false, minimized = false;
  LogicalSize size{1000, 800};
};

struct Fixture {
  Fixture()
      : window(std::make_shared<FakeWindow>()),
        service(window, [this](std::function<void()> task) {
          ++main_thread_tasks;
          task();
        }) {}
  // Gives the reply as JSON text, a rejection as "refused: " plus its message, and "(unknown)"
  // when handle returns false. "(no answer)" remains if the command was accepted but respond did
  // not run before handle returned.
  std::string call(const std::string& command, Json args) {
    std::string out = "(no answer)";
    Call c;
    c.command = "plugin:window|" + command;
    c.args = std::move(args);
    const bool known = service.handle(command, std::move(c), Scopes{}, [&out](Reply r) {
      if (auto* j = std::get_if<Json>(&r)) out = j->dump();
      else out = "refused: " + std::get<Rejection>(r).message;
    });
    return known ? out : "(unknown)";
  }
  // Declared before service because members are initialised in declaration order, and the
  // service's constructor is given this pointer.
  std::shared_ptr<FakeWindow> window;
  int main_thread_tasks = 0;
  WindowService service;
};

const Json kMain = {{"label", "main"}};

TEST(WindowService, MaximiseThenRestoreToACentredWindow) {
  Fixture f;
  EXPECT_EQ(f.call("maximize", kMain), "null");
  EXPECT_EQ(f.call("is_maximized", kMain), "true");
  const Json restore = {{"label", "main"}, {"value", {{"Logical", {{"width", 1024}, {"height", 600}}}}}};
  EXPECT_EQ(f.call("set_size", restore), "null");
  EXPECT_EQ(f.call("center", kMain), "null");
  EXPECT_EQ(f.call("is_maximized", kMain), "false");
  EXPECT_EQ(f.window->ops, (std::vector<std::string>{"maximize", "unmaximize", "set_size 1024x600", "center"}));
  // Five commands ran as one task each: maximize, is_maximized twice, set_size and center. The
  // unmaximize inside set_size shares that command's task and adds nothing to the count.
  EXPECT_EQ(f.main_thread_tasks, 5);
  // Sizes are answered in physical pixels.
  EXPECT_EQ(f.call("inner_size", kMain), R"({"width":2048,"height":1200})");
}

TEST(WindowService, ReadsAndToggles) {
  Fixture f;
  EXPECT_EQ(f.call("internal_toggle_maximize", kMain), "null");
  EXPECT_TRUE(f.window->maximized);
  EXPECT_EQ(f.call("internal_toggle_maximize", kMain), "null");
  EXPECT_FALSE(f.window->maximized);
  EXPECT_EQ(f.call("minimize", kMain), "null");
  EXPECT_EQ(f.call("is_minimized", kMain), "true");
  EXPECT_EQ(f.call("scale_factor", kMain), "2.0");
  EXPECT_EQ(f.call("title", kMain), R"("platewise-desk")");
  EXPECT_EQ(f.call("is_decorated", kMain), "false");
  EXPECT_EQ(f.call("is_resizable", kMain), "true");
  // This query works with empty arguments because it is answered before the label check.
  EXPECT_EQ(f.call("get_all_windows", Json::object()), R"(["main"])");
  EXPECT_EQ(f.call("close", kMain), "null");
  EXPECT_EQ(f.window->ops.back(), "close");
  // Not commands of this group.
  EXPECT_EQ(f.call("start_dragging", kMain), "(unknown)");
  // Leaving the maximised state is reachable through internal_toggle_maximize and set_size, but
  // has no command name of its own.
  EXPECT_EQ(f.call("unmaximize", kMain), "(unknown)");
}

TEST(WindowService, RejectsBadLabelsAndSizes) {
  Fixture f;
  struct Case {
    const char* command;
    Json args;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"maximize", Json::object(), "refused: maximize needs the label of the window"},
      {"maximize", {{"label", 1}}, "refused: maximize needs the label of the window"},
      {"maximize", {{"label", "settings"}}, "refused: window not found: settings"},
      {"set_size", kMain, "refused: set_size needs a value of the form {Logical: {width, height}}"},
      {"set_size", {{"label", "main"}, {"value", {{"Inches", {{"width", 1}, {"height", 1}}}}}},
       "refused: set_size needs a value of the form {Logical: {width, height}}"},
      {"set_size", {{"label", "main"}, {"value", {{"Logical", {{"width", 0}, {"height", 600}}}}}},
       "refused: set_size needs a positive width and height"},
      {"set_size", {{"label", "main"}, {"value", {{"Logical", {{"width", "1024"}, {"height", 600}}}}}},
       "refused: set_size needs a positive width and height"},
      {"inner_position", kMain, "refused: inner_position is not available for this window"},
  };
  for (const auto& c : cases) EXPECT_EQ(f.call(c.command, c.args), c.expected) << c.args.dump();
  // Each case is refused before an operation reaches the window; set_size checks its input before
  // it leaves the maximised state.
  EXPECT_TRUE(f.window->ops.empty());

  // Physical sizes are turned into logical ones.
  EXPECT_EQ(f.call("set_size", {{"label", "main"}, {"value", {{"Physical", {{"width", 2048}, {"height", 1200}}}}}}),
            "null");
  // With the fake's scale of 2.0, 2048 / 2 gives 1024 and 1200 / 2 gives 600.
  EXPECT_EQ(f.window->ops.back(), "set_size 1024x600");
}

}  // namespace
