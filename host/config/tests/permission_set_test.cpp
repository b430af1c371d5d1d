/*
 * Tests the built-in permission set directly, by counting and inspecting its grants, and through a
 * CommandTable whose plugin services only record what reaches them. In Table a plugin call passes
 * the permission check, then lands in a RecordingService, which answers with the command name and
 * keeps the scopes handed over. The tests compare the reply text or question those scopes with
 * sample addresses and paths.
 */
#include "config/permission_set.hpp"

#include <gtest/gtest.h>

#include <set>

#include "app_commands.hpp"
#include "bridge/command_table.hpp"

namespace {

using namespace pw::bridge;
using pw::config::PermissionSet;
using pw::config::ScopeFolders;

// The second caller differs from kMain only in its window label, and the third keeps the label but
// carries remote content, so each refusal points at one condition.
const Caller kMain{"main", "platewise://localhost", true};
const Caller kOtherWindow{"settings", "platewise://localhost", true};
const Caller kRemote{"main", "https://example.com", false};

// The values follow the field order of ScopeFolders: app data, desktop, download, app config.
// Swapping two would still compile, since all are paths.
ScopeFolders folders() {
  return {"/home/asha/.local/share/in.platewise.desk", "/home/asha/Desktop", "/home/asha/Downloads",
          "/home/asha/.config/in.platewise.desk"};
}

// Answers "ran <command>" for any command but the scope keys, and keeps the
// scopes it was handed so a test can ask them.
class RecordingService final : public Service {
 public:
  explicit RecordingService(std::string name) : name_(std::move(name)) {}
  std::string name() const override { return name_; }
  // Returning false without responding makes the table report "not found", the reply expected for
  // the two scope- keys.
  bool handle(const std::string& command, Call, const Scopes& scopes, Responder respond) override {
    if (command.rfind("scope-", 0) == 0) return false;  // a key that names no command
    last_scopes = scopes;
    respond(Json("ran " + command));
    return true;
  }
  Scopes last_scopes;

 private:
  std::string name_;
};

// PDF gives bytes and SVG gives text, so the two commands take different branches in Table::call
// and no engine has to run.
class FixedCompiler final : public pw::documents::DocumentCompiler {
 public:
  std::variant<Bytes, pw::documents::CompileError> compile_pdf(const std::string&,
                                                               const std::optional<std::string>&) override {
    return Bytes{'%', 'P'};
  }
  std::variant<std::string, pw::documents::CompileError> compile_svg(const std::string&,
                                                                     const std::optional<std::string>&) override {
    return std::string("<svg/>");
  }
};

// The table does not exist yet when its own commands are built, so the pointer is taken by
// reference and read only when a command forwards a call. Taken by value, it would stay null. The
// pointer variable must live as long as calls can be forwarded.
std::unique_ptr<pw::AppCommands> commands_forwarding_to(const CommandTable*& table) {
  auto own = std::make_unique<pw::AppCommands>(std::make_shared<FixedCompiler>(), nullptr);
  own->forward_to([&table](Call call, pw::bridge::Responder respond) { table->dispatch(std::move(call), std::move(respond)); });
  return own;
}

// self stays null until the constructor body sets it, which is early enough because nothing is
// dispatched before then. It points into this very object, so a Table must not be copied or moved.
struct Table {
  Table() : table(commands_forwarding_to(self), std::make_shared<const PermissionSet>(PermissionSet::resolved("main", folders()))) {
    self = &table;
    // The table owns the recorders; services keeps plain pointers to them, usable only while table
    // lives. "printer" has to be here for print_typst, whose forwarded call ends as "ran
    // print_pdf_data".
    for (const char* group : {"window", "dialog", "fs", "http", "opener", "printer", "sql"}) {
      auto s = std::make_unique<RecordingService>(group);
      services.push_back(s.get());
      table.add_service(std::move(s));
    }
  }
  // Turns the reply into text: a string as it is, other JSON dumped, a rejection with "refused: "
  // in front, and anything else as "bytes". The responder writes to a local by reference, so the
  // reply has to arrive before dispatch returns.
  std::string call(const std::string& cmd, const Caller& caller, Json args = Json::object()) {
    std::string out;
    Call c;
    c.command = cmd;
    c.args = std::move(args);
    c.caller = caller;
    table.dispatch(std::move(c), [&out](Reply r) {
      if (auto* j = std::get_if<Json>(&r)) out = j->is_string() ? j->get<std::string>() : j->dump();
      else if (auto* rej = std::get_if<Rejection>(&r)) out = "refused: " + rej->message;
      else out = "bytes";
    });
    return out;
  }
  const CommandTable* self = nullptr;
  CommandTable table;
  std::vector<RecordingService*> services;
};

TEST(PermissionSet, ChecksKeysWindowAndContentInTheBridge) {
  struct Case {
    const char* cmd;
    Caller caller;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"plugin:window|maximize", kMain, "ran maximize"},
      {"plugin:window|maximize", kOtherWindow, "refused: Command plugin:window|maximize not allowed by ACL"},
      {"plugin:window|maximize", kRemote, "refused: Command plugin:window|maximize not allowed by ACL"},
      {"plugin:window|set_size", kMain, "ran set_size"},
      {"plugin:window|start_dragging", kMain, "refused: Command plugin:window|start_dragging not allowed by ACL"},
      {"plugin:window|unmaximize", kMain, "refused: Command plugin:window|unmaximize not allowed by ACL"},
      {"plugin:window|set_title", kMain, "refused: Command plugin:window|set_title not allowed by ACL"},
      {"plugin:dialog|confirm", kMain, "refused: Command plugin:dialog|confirm not allowed by ACL"},
      {"plugin:dialog|ask", kMain, "refused: Command plugin:dialog|ask not allowed by ACL"},
      {"plugin:dialog|message", kMain, "ran message"},
      {"plugin:fs|stat", kMain, "refused: Command plugin:fs|stat not allowed by ACL"},
      {"plugin:printer|remove_job", kMain, "refused: Command plugin:printer|remove_job not allowed by ACL"},
      {"plugin:sql|execute", kMain, "ran execute"},
      {"plugin:sql|batch", kMain, "ran batch"},
      {"plugin:sql|batch", kOtherWindow, "refused: Command plugin:sql|batch not allowed by ACL"},
      // Passes the check, but no command carries the name.
      {"plugin:fs|scope-app-index", kMain, "refused: command plugin:fs|scope-app-index not found"},
      {"plugin:fs|scope-app-recursive", kMain, "refused: command plugin:fs|scope-app-recursive not found"},
      // The key is matched exactly as sent.
      {"plugin:window|Maximize", kMain, "refused: Command plugin:window|Maximize not allowed by ACL"},
      {"plugin:window|maximize ", kMain, "refused: Command plugin:window|maximize  not allowed by ACL"},
      {"plugin:window", kMain, "refused: Command plugin:window not allowed by ACL"},
      // Own commands are never checked, whoever sends them.
      {"compile_typst_svg", kRemote, "<svg/>"},
      {"greet", kOtherWindow, "Hello, x! You've been greeted from the native side."},
      // A template printed in the host: its printing passes the check as the caller's own call.
      {"print_typst", kMain, "ran print_pdf_data"},
      {"print_typst", kOtherWindow, "refused: Command plugin:printer|print_pdf_data not allowed by ACL"},
      {"print_typst", kRemote, "refused: Command plugin:printer|print_pdf_data not allowed by ACL"},
  };
  Table t;
  for (const auto& c : cases)
    EXPECT_EQ(t.call(c.cmd, c.caller, {{"source", "= Hi"}, {"name", "x"}}), c.expected) << c.cmd;
  EXPECT_EQ(t.call("compile_typst", kOtherWindow, {{"source", "= Hi"}}), "bytes");
}

TEST(PermissionSet, GrantsTheFixedKeysToMainAndLocalContentOnly) {
  const auto set = PermissionSet::resolved("main");
  // The per-group counts below add up to this total, so adding or removing a key changes both.
  EXPECT_EQ(set.grants().size(), 144u);
  std::map<std::string, int> per_group;
  for (const auto& [key, entry] : set.grants()) {
    ASSERT_EQ(key.rfind("plugin:", 0), 0u) << key;
    // "plugin:" is 7 characters long. In "plugin:fs|stat" the bar is at 9, so 9 - 7 = 2 characters
    // from 7 give "fs".
    per_group[key.substr(7, key.find('|') - 7)]++;
    EXPECT_EQ(entry.windows, std::vector<std::string>{"main"}) << key;
    EXPECT_TRUE(entry.local_only) << key;
    EXPECT_EQ(entry.command_scope.has_value(), key.rfind("plugin:http|", 0) == 0 || key == "plugin:sql|backup")
        << key;
  }
  const std::map<std::string, int> expected = {
      {"app", 8},    {"event", 4}, {"image", 5},  {"menu", 22},    {"path", 8}, {"resources", 1},
      {"tray", 12},  {"webview", 4}, {"window", 33}, {"dialog", 3}, {"fs", 19}, {"http", 5},
      {"opener", 3}, {"printer", 8}, {"sql", 6},   {"thermal-printer", 3}};
  EXPECT_EQ(per_group, expected);
  EXPECT_EQ(set.global_scopes().size(), 2u);
  for (const auto& [group, scope] : set.global_scopes()) EXPECT_TRUE(scope.deny.empty()) << group;

  std::set<std::string> catalogues;
  for (const auto& c : set.catalogues()) catalogues.insert(c.group);
  EXPECT_EQ(catalogues.size(), 17u);
  EXPECT_TRUE(catalogues.count("core:window") && catalogues.count("thermal-printer") && catalogues.count("core"));
}

TEST(PermissionSet, HandsEachCommandItsScopes) {
  Table t;
  // Calls as kMain, so the command must be granted: a refused one does not reach the recorder,
  // which would still hold the scopes of an earlier call. Scopes are returned by value, so asking
  // for sql select and later sql backup gives two separate results.
  auto scopes_of = [&t](const std::string& cmd) {
    t.call(cmd, kMain);
    const std::string group = cmd.substr(7, cmd.find('|') - 7);
    for (auto* s : t.services)
      if (s->name() == group) return s->last_scopes;
    return Scopes{};
  };

  const Scopes fetch = scopes_of("plugin:http|fetch");
  EXPECT_TRUE(fetch.command.has_value());
  EXPECT_TRUE(fetch.allows_url("https://registry.example.in/corvane/fsdb/get/id"));
  EXPECT_TRUE(fetch.allows_url("http://127.0.0.1:47810/x"));
  EXPECT_TRUE(fetch.allows_url("HTTPS://example.com/"));
  EXPECT_FALSE(fetch.allows_url("file:///etc/passwd"));
  EXPECT_FALSE(fetch.allows_url("data:text/plain,hi"));
  EXPECT_FALSE(fetch.allows_url("ftp://example.com/"));
  EXPECT_FALSE(fetch.allows_url(""));
  EXPECT_FALSE(fetch.allows_path("/tmp/x"));  // a fetch scope holds addresses only

  const Scopes fs = scopes_of("plugin:fs|write_file");
  EXPECT_FALSE(fs.command.has_value());
  EXPECT_TRUE(fs.global.has_value());
  EXPECT_TRUE(fs.allows_path("/home/asha/.config/in.platewise.desk/c1.db"));  // a dot-folder of HOME
  EXPECT_TRUE(fs.allows_path("/home/asha/.local/share/in.platewise.desk/print/kot.typ"));
  EXPECT_TRUE(fs.allows_path("/"));
  // A relative path has no normal form, so it is refused even though "/" itself is allowed.
  EXPECT_FALSE(fs.allows_path("relative/file.txt"));
  EXPECT_FALSE(fs.allows_url("https://example.com/"));

  const Scopes opener = scopes_of("plugin:opener|open_url");
  for (const char* url : {"mailto:accounts@example.in", "tel:+911234567890", "http://example.in", "https://example.in/a"})
    EXPECT_TRUE(opener.allows_url(url)) << url;
  // Even the page's own scheme is refused: local content may call the opener, but not with its own
  // address.
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "platewise://localhost/", "smb://host/share"})
    EXPECT_FALSE(opener.allows_url(url)) << url;
  EXPECT_TRUE(opener.allows_path("/home/asha/.local/share/in.platewise.desk/print/invoice.pdf"));

  const Scopes sql = scopes_of("plugin:sql|select");
  EXPECT_FALSE(sql.command || sql.global);
  EXPECT_FALSE(sql.url_allowed || sql.path_allowed);

  // A backup goes anywhere the user chose but into the company files' folder.
  const Scopes backup = scopes_of("plugin:sql|backup");
  EXPECT_TRUE(backup.command.has_value());
  EXPECT_FALSE(backup.global.has_value());
  // A sibling folder under .config passes, so the deny value covers the company files' folder and
  // not its parent.
  for (const char* path : {"/media/asha/USB/backup/C7_2026_03_04_09_05.db", "/home/asha/Desktop/backup/C7.db",
                           "/home/asha/.config/other-app/C7.db"})
    EXPECT_TRUE(backup.allows_path(path)) << path;
  // The folder itself is refused as well as what lies in it. The relative path fails for another
  // reason: it cannot be normalised.
  for (const char* path : {"/home/asha/.config/in.platewise.desk/C8.db", "/home/asha/.config/in.platewise.desk",
                           "/home/asha/.config/in.platewise.desk/backup/C7.db", "relative/C7.db"})
    EXPECT_FALSE(backup.allows_path(path)) << path;
}

// A set without "**" would rest on the folder values alone; check they are
// bound to the folders given and nothing wider.
TEST(PermissionSet, FolderValuesAreBoundToTheFolders) {
  // $DOWNLOAD without a wildcard matches the folder alone, so the file inside it is refused below.
  // The empty braces are the deny list.
  pw::config::CompiledScope scope(
      Scope{{{ScopeValue::Kind::Path, "$APPDATA/**"}, {ScopeValue::Kind::Path, "$DOWNLOAD"}}, {}}, folders());
  EXPECT_TRUE(scope.allows_path("/home/asha/.local/share/in.platewise.desk/print/a.pdf"));
  EXPECT_TRUE(scope.allows_path("/home/asha/Downloads"));
  EXPECT_FALSE(scope.allows_path("/home/asha/Downloads/x.exe"));
  EXPECT_FALSE(scope.allows_path("/home/asha/.local/share/in.platewise.desk.evil/a"));
  // Three ".." steps climb from the app folder through share and .local to the home folder, so
  // after normalising the path no longer starts with the bound folder.
  EXPECT_FALSE(scope.allows_path("/home/asha/.local/share/in.platewise.desk/../../../.ssh/id_rsa"));

  // An empty folder makes Pattern::path return nothing, so the scope ends up without an allow
  // value and refuses every path.
  pw::config::CompiledScope unbound(Scope{{{ScopeValue::Kind::Path, "$APPDATA/**"}}, {}}, ScopeFolders{});
  EXPECT_FALSE(unbound.allows_path("/anything"));
}

}  // namespace
