/*
 * Answers the file commands in two stages. On the caller's thread it finds the target in the
 * arguments or headers and resolves it to an absolute path; a malformed call is refused right
 * there. The rest is posted to the worker pool, where the scope check comes first and the disk
 * work after it. A responder may therefore be called on either thread, and it is called once for
 * each command the service knows.
 */
#include "services/fs/fs_service.hpp"

#include <filesystem>
#include <variant>

#include "services/fs/file_io.hpp"
#include "services/fs/fs_paths.hpp"

namespace pw::services {

namespace fs = std::filesystem;
using bridge::Json;

namespace {

// Keep this list in step with `run`, which treats a name it does not match as an existence check.
bool known_command(const std::string& c) {
  return c == "mkdir" || c == "read_file" || c == "read_text_file" || c == "write_file" ||
         c == "write_text_file" || c == "exists" || c == "copy_file";
}

// Null and values of another type, such as the string "true", give the fallback instead of an
// error.
bool flag(const Json& options, const char* key, bool fallback) {
  if (!options.is_object() || !options.contains(key) || options[key].is_null()) return fallback;
  return options[key].is_boolean() ? options[key].get<bool>() : fallback;
}

// Where a command finds its target: JSON arguments, or the headers of a raw
// write.
struct Target {
  std::string raw_path;
  Json options = Json::object();
};

std::variant<Target, std::string> target_of(const std::string& command, const bridge::Call& call) {
  Target t;
  // The body of a write carries the file's bytes, so the path and options travel in headers, the
  // path URI-encoded.
  if (command == "write_file" || command == "write_text_file") {
    auto header = call.headers.find("path");
    if (header == call.headers.end()) return std::string(command + " needs the target in its path header");
    auto decoded = uri_decode(header->second);
    if (!decoded) return std::string("the path header is not a correctly URI-encoded path");
    t.raw_path = *decoded;
    auto opts = call.headers.find("options");
    if (opts != call.headers.end() && !opts->second.empty()) {
      // The last argument turns exceptions off; bad JSON comes back as a discarded value instead.
      t.options = Json::parse(opts->second, nullptr, false);
      if (t.options.is_discarded()) return std::string("the options header is not JSON");
      if (t.options.is_null()) t.options = Json::object();
      if (!t.options.is_object()) return std::string("the options header must be a JSON object");
    }
    return t;
  }
  // `contains` is false for arguments that are not a JSON object, so those are refused here as
  // well.
  if (!call.args.contains("path") || !call.args["path"].is_string())
    return std::string(command + " needs a path");
  t.raw_path = call.args["path"].get<std::string>();
  // Options of another type are ignored here, while a raw write refuses them.
  if (call.args.contains("options") && call.args["options"].is_object()) t.options = call.args["options"];
  return t;
}

// Runs on a worker once the path has passed the scope check. The text and file variants share a
// branch: bytes go in and out without any conversion.
bridge::Reply run(const std::string& command, const fs::path& path, const Json& options, const bridge::Bytes& body) {
  if (command == "read_file" || command == "read_text_file") {
    auto bytes = read_whole_file(path);
    if (auto* error = std::get_if<std::string>(&bytes)) return bridge::reject(*error);
    return std::get<bridge::Bytes>(std::move(bytes));
  }
  if (command == "write_file" || command == "write_text_file") {
    // With no options given, a write creates a missing file and replaces an existing one.
    WriteOptions w;
    w.append = flag(options, "append", false);
    w.create = flag(options, "create", true);
    w.create_new = flag(options, "createNew", false);
    if (auto error = write_whole_file(path, body, w)) return bridge::reject(*error);
    return Json(nullptr);
  }
  if (command == "mkdir") {
    if (auto error = make_directory(path, flag(options, "recursive", false))) return bridge::reject(*error);
    return Json(nullptr);
  }
  // Only `exists` is left at this point. A missing path is an answer of false and leaves `ec`
  // clear; an error means that the state could not be found out.
  std::error_code ec;
  const bool present = fs::exists(path, ec);
  if (ec) return bridge::reject("failed to check " + path.string() + ": " + ec.message());
  return Json(present);
}

}  // namespace

// With more than one worker, commands may overlap, so a read could run before the write that was
// sent ahead of it.
FsService::FsService(Folders folders, unsigned workers)
    : folders_(std::move(folders)), workers_(std::make_unique<bridge::WorkerPool>(workers)) {}

// copy_file {fromPath, toPath, options: {fromPathBaseDir, toPathBaseDir}}:
// both ends resolved and checked against the scopes like any other path.
void FsService::copy(const bridge::Call& call, const bridge::Scopes& scopes, bridge::Responder respond) {
  const Json options = call.args.contains("options") && call.args["options"].is_object() ? call.args["options"] : Json::object();
  // Index 0 is the source and index 1 the destination, in all three arrays.
  fs::path ends[2];
  const char* names[2] = {"fromPath", "toPath"};
  const char* bases[2] = {"fromPathBaseDir", "toPathBaseDir"};
  for (int i = 0; i < 2; ++i) {
    if (!call.args.contains(names[i]) || !call.args[names[i]].is_string())
      return respond(bridge::reject(std::string("copy_file needs ") + names[i]));
    // resolve_fs_path knows only `baseDir`, so each end's own key is renamed: {"toPathBaseDir":
    // 13} becomes {"baseDir": 13} for the second end.
    Json base = Json::object();
    if (options.contains(bases[i])) base["baseDir"] = options[bases[i]];
    auto resolved = resolve_fs_path(call.args[names[i]].get<std::string>(), base, folders_);
    if (auto* error = std::get_if<std::string>(&resolved)) return respond(bridge::reject(*error));
    ends[i] = std::get<fs::path>(std::move(resolved));
  }
  // The task can outlive this call, so it takes its own copies of the paths and scopes.
  workers_->post([from = ends[0], to = ends[1], scopes, respond = std::move(respond)] {
    // Both ends are checked before the copy starts, so a refused destination means that the source
    // is not even opened.
    for (const auto& p : {from, to})
      if (auto refusal = check_scope(p, scopes)) return respond(bridge::reject(*refusal));
    if (auto error = copy_whole_file(from, to)) return respond(bridge::reject(*error));
    respond(Json(nullptr));
  });
}

bool FsService::handle(const std::string& command, bridge::Call call, const bridge::Scopes& scopes,
                       bridge::Responder respond) {
  if (!known_command(command)) return false;
  // A copy has two paths, so it goes round `target_of` and `run`, which deal with one.
  if (command == "copy_file") {
    copy(call, scopes, std::move(respond));
    return true;
  }
  auto target = target_of(command, call);
  if (auto* error = std::get_if<std::string>(&target)) {
    respond(bridge::reject(*error));
    return true;
  }
  // `t` refers into `target`, and its options are moved into the task below, so it must not be
  // used after the post.
  auto& t = std::get<Target>(target);
  auto resolved = resolve_fs_path(t.raw_path, t.options, folders_);
  if (auto* error = std::get_if<std::string>(&resolved)) {
    respond(bridge::reject(*error));
    return true;
  }
  fs::path path = std::get<fs::path>(std::move(resolved));
  // The scope check follows links, which touches the disk: it runs on the
  // worker together with the command itself.
  workers_->post([command, path = std::move(path), options = std::move(t.options), body = std::move(call.body),
                  scopes, respond = std::move(respond)]() {
    if (auto refusal = check_scope(path, scopes)) {
      respond(bridge::reject(*refusal));
      return;
    }
    respond(run(command, path, options, body));
  });
  // True means that the command was taken on; its answer may still be on the way.
  return true;
}

}  // namespace pw::services
