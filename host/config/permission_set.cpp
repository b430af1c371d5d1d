/*
 * Holds the built-in table of allowed commands and answers whether a given window and origin may
 * call one. The table is expanded into one grant per key, raw scope patterns are attached by
 * command or by group, and with_folders then compiles those patterns against concrete folders. A
 * check looks the key up exactly, tests the sender, and hands back both the raw scopes and
 * predicates over the compiled ones. Raw patterns stay in the set next to the compiled form, so it
 * can be compiled again for other folders.
 */
#include "config/permission_set.hpp"

#include <initializer_list>
#include <utility>

namespace pw::config {

namespace {

using bridge::Scope;
using bridge::ScopeValue;
using Kind = ScopeValue::Kind;

// One row of the table. The group is the bare name used in command keys, without the "core:"
// prefix that the catalogues put before some groups.
struct GroupGrant {
  const char* group;
  std::initializer_list<const char*> commands;
};

// The allowed command keys, by group: 144 in all. "scope-app-index" and
// "scope-app-recursive" of fs name no command; they are keys all the same.
const std::initializer_list<GroupGrant> kAllowed = {
    {"app",
     {"bundle_type", "identifier", "name", "register_listener", "remove_listener", "supports_multiple_windows",
      "version", "shell_version"}},
    {"event", {"emit", "emit_to", "listen", "unlisten"}},
    {"image", {"from_bytes", "from_path", "new", "rgba", "size"}},
    {"menu",
     {"append", "create_default", "get", "insert", "is_checked", "is_enabled", "items", "new", "popup", "prepend",
      "remove", "remove_at", "set_accelerator", "set_as_app_menu", "set_as_help_menu_for_nsapp",
      "set_as_window_menu", "set_as_windows_menu_for_nsapp", "set_checked", "set_enabled", "set_icon", "set_text",
      "text"}},
    {"path", {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve", "resolve_directory"}},
    {"resources", {"close"}},
    {"tray",
     {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template", "set_icon_with_as_template", "set_menu",
      "set_show_menu_on_left_click", "set_temp_dir_path", "set_title", "set_tooltip", "set_visible"}},
    {"webview", {"get_all_webviews", "internal_toggle_devtools", "webview_position", "webview_size"}},
    {"window",
     {"activity_name", "available_monitors", "center", "close", "current_monitor", "cursor_position",
      "get_all_windows", "inner_position", "inner_size", "internal_toggle_maximize", "is_always_on_top",
      "is_closable", "is_decorated", "is_enabled", "is_focused", "is_fullscreen", "is_maximizable", "is_maximized",
      "is_minimizable", "is_minimized", "is_resizable", "is_visible", "maximize", "minimize", "monitor_from_point",
      "outer_position", "outer_size", "primary_monitor", "scale_factor", "scene_identifier", "set_size", "theme",
      "title"}},
    {"dialog", {"message", "open", "save"}},
    {"fs",
     {"copy_file", "create", "exists", "ftruncate", "mkdir", "open", "read_dir", "read_file", "read_text_file",
      "read_text_file_lines", "read_text_file_lines_next", "remove", "rename", "truncate", "write", "write_file",
      "write_text_file", "scope-app-index", "scope-app-recursive"}},
    {"http", {"fetch", "fetch_cancel", "fetch_cancel_body", "fetch_read_body", "fetch_send"}},
    {"opener", {"open_path", "open_url", "reveal_item_in_dir"}},
    {"printer",
     {"get_default_printer", "get_job", "get_jobs", "get_printer", "get_printer_capabilities", "get_printers",
      "print_pdf", "print_pdf_data"}},
    {"sql", {"backup", "batch", "close", "execute", "load", "select"}},
    {"thermal-printer", {"list_thermal_printers", "print_thermal_printer", "test_thermal_printer"}},
};

// Gives every pattern the same kind. Folder variables such as $APPDATA stay as text here and meet
// their folders only when with_folders compiles the scope.
std::vector<ScopeValue> values(Kind kind, std::initializer_list<const char*> patterns) {
  std::vector<ScopeValue> out;
  for (const char* p : patterns) out.push_back({kind, p});
  return out;
}

// Every http or https address; nothing else (no file:, data: or others).
Scope http_scope() { return {values(Kind::Url, {"https://*", "http://*"}), {}}; }

// A backup may go to any folder the user chose, but never into the company
// files' own folder, where it could replace or pose as a company file.
Scope backup_scope() {
  return {values(Kind::Path, {"**"}), values(Kind::Path, {"$APPCONFIG/**", "$APPCONFIG"})};
}

// Shared by the global scopes of fs and opener, so a change here widens or narrows both.
std::vector<ScopeValue> fs_paths() {
  return values(Kind::Path,
                {"$APPDATA/**", "$APPDATA", "$DESKTOP/**", "$DESKTOP", "$DOWNLOAD/**", "$DOWNLOAD", "**"});
}

// The catalogues name each group's permissions; nothing is decided from them.
std::vector<PermissionCatalogue> builtin_catalogues() {
  // The groups must all be in place before permissions are added: catalogue_of hands out
  // references into this vector, which a later push_back to it could invalidate.
  std::vector<PermissionCatalogue> out;
  for (const char* core : {"core", "core:app", "core:event", "core:image", "core:menu", "core:path",
                           "core:resources", "core:tray", "core:webview", "core:window"})
    out.push_back({core, {"default"}});
  for (const char* service : {"dialog", "fs", "http", "opener", "printer", "sql", "thermal-printer"})
    out.push_back({service, {"default"}});
  // Finds a group under its bare name or its "core:" name, so "fs" matches "fs" and "app" matches
  // "core:app". A group with neither would land in the first entry, "core"; each group of the
  // present table has its own, so a new group needs a line in one of the lists above.
  auto catalogue_of = [&out](const std::string& group) -> PermissionCatalogue& {
    for (auto& c : out)
      if (c.group == group || c.group == "core:" + group) return c;
    return out.front();
  };
  for (const auto& g : kAllowed)
    for (const char* command : g.commands) {
      const std::string name = command;
      auto& c = catalogue_of(g.group);
      // Scope names are listed as they stand, while a command gives a pair: "close" becomes
      // "allow-close" and "deny-close".
      if (name.rfind("scope-", 0) == 0) {
        c.permissions.push_back(name);
      } else {
        c.permissions.push_back("allow-" + name);
        c.permissions.push_back("deny-" + name);
      }
    }
  return out;
}

}  // namespace

// Kept behind a shared pointer, so copies of a set share one compiled table until with_folders
// gives a copy its own.
struct PermissionSet::Compiled {
  // Per key, the key's command scope and its group's global scope together;
  // absent when no scope applies to the key.
  std::map<std::string, std::shared_ptr<const CompiledScope>> by_key;
};

// Compiles with default-constructed folders; with_folders can supply others later, as it starts
// from the raw patterns again.
PermissionSet PermissionSet::resolved(const std::string& window_label) {
  return resolved(window_label, ScopeFolders{});
}

// Builds the whole set for a single window label: grants first, then the global scopes, and the
// compilation last because it reads both.
PermissionSet PermissionSet::resolved(const std::string& window_label, const ScopeFolders& folders) {
  PermissionSet set;
  for (const auto& g : kAllowed)
    for (const char* command : g.commands) {
      GrantEntry entry;
      // Both conditions must hold in check: the call comes from the application's own origin and
      // from the named window.
      entry.local_only = true;
      entry.windows = {window_label};
      // Command scopes belong to single keys. All http commands get one, but of the sql group only
      // backup does, so the other sql commands carry no scope.
      if (std::string(g.group) == "http") entry.command_scope = http_scope();
      if (std::string(g.group) == "sql" && std::string(command) == "backup") entry.command_scope = backup_scope();
      // Gives keys such as "plugin:sql|backup". The map is keyed by this full text, and a command
      // listed twice in a group would keep its first entry.
      set.grants_.emplace(std::string("plugin:") + g.group + "|" + command, std::move(entry));
    }
  // Global scopes are keyed by the bare group name, the same text that check and with_folders cut
  // out of a command key.
  set.global_scopes_["fs"] = Scope{fs_paths(), {}};
  Scope opener{values(Kind::Url, {"mailto:*", "tel:*", "http://*", "https://*"}), {}};
  // The opener handles addresses and files, so its one scope mixes patterns of both kinds.
  for (auto& v : fs_paths()) opener.allow.push_back(v);
  set.global_scopes_["opener"] = std::move(opener);
  set.catalogues_ = builtin_catalogues();
  return set.with_folders(folders);
}

// Works on a copy and leaves this set as it was, so scopes already handed out from it keep their
// meaning.
PermissionSet PermissionSet::with_folders(const ScopeFolders& folders) const {
  PermissionSet set = *this;
  auto compiled = std::make_shared<Compiled>();
  for (const auto& [key, entry] : grants_) {
    const auto bar = key.find('|');
    // The 7 is the length of "plugin:". In "plugin:sql|backup" the bar is at 10, so three
    // characters from position 7 give "sql".
    const std::string group = key.substr(7, bar - 7);
    const auto global = global_scopes_.find(group);
    // A key without any scope gets no compiled entry. Its predicates then stay null in check,
    // which Scopes reads as allowed: "plugin:event|emit" is such a key.
    if (!entry.command_scope && global == global_scopes_.end()) continue;
    auto scope = std::make_shared<CompiledScope>();
    // Command and global patterns go into one compiled scope, so a single predicate answers for
    // both.
    if (entry.command_scope) scope->add(*entry.command_scope, folders);
    if (global != global_scopes_.end()) scope->add(global->second, folders);
    compiled->by_key.emplace(key, std::move(scope));
  }
  set.compiled_ = std::move(compiled);
  return set;
}

std::variant<bridge::Scopes, bridge::Rejection> PermissionSet::check(const std::string& key,
                                                                     const bridge::Caller& caller) const {
  // Own commands are not addressed to a service and are never checked.
  if (key.rfind("plugin:", 0) != 0) return bridge::Scopes{};

  // The lookup is exact and case-sensitive, with no wildcards; a key absent from the table is
  // refused.
  const auto grant = grants_.find(key);
  if (grant == grants_.end()) return bridge::Rejection{refusal(key)};

  const GrantEntry& entry = grant->second;
  bool window_ok = false;
  for (const auto& w : entry.windows) window_ok = window_ok || w == caller.window_label;
  // An unlisted key, a foreign window and a foreign origin all get their text from the same
  // refusal(key), so the reply does not tell which test failed.
  if (!window_ok || (entry.local_only && !caller.local)) return bridge::Rejection{refusal(key)};

  bridge::Scopes scopes;
  // The raw scopes travel along for services that want to see the patterns; the decision itself is
  // made by the predicates set below.
  scopes.command = entry.command_scope;
  const auto bar = key.find('|');
  if (auto global = global_scopes_.find(key.substr(7, bar - 7)); global != global_scopes_.end())
    scopes.global = global->second;
  if (compiled_) {
    if (auto it = compiled_->by_key.find(key); it != compiled_->by_key.end()) {
      // The predicates hold shared ownership of the compiled scope, so a service may keep them for
      // later work even if this set is gone by then.
      std::shared_ptr<const CompiledScope> scope = it->second;
      scopes.url_allowed = [scope](const std::string& url) { return scope->allows_url(url); };
      scopes.path_allowed = [scope](const std::string& path) { return scope->allows_path(path); };
    }
  }
  return scopes;
}

}  // namespace pw::config
