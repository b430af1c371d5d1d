/*
 * Answers the path commands from the stored folders and from the text of the paths alone. Each
 * branch of handle checks its argument, responds exactly once, with a value or a rejection, and
 * returns true; for an unknown command it returns false without responding, which leaves the
 * responder unused.
 */
#include "services/path/path_service.hpp"

#include <filesystem>

#include "services/path/base_directory.hpp"

namespace pw::services {

namespace fs = std::filesystem;
using bridge::Json;

std::string join_path_pieces(const std::vector<std::string>& pieces) {
  std::string joined;
  for (const auto& piece : pieces) {
    if (piece.empty()) continue;
    // Adds a separator only where none stands yet: "/a/" and "b" give "/a/b". A piece with its own
    // leading slash gives "/a//b", which the normalising below folds.
    if (!joined.empty() && joined.back() != '/') joined += '/';
    joined += piece;
  }
  std::string normal = fs::path(joined).lexically_normal().string();
  while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  return normal.empty() ? "." : normal;
}

bool PathService::handle(const std::string& command, bridge::Call call, const bridge::Scopes&,
                         bridge::Responder respond) {
  if (command == "resolve_directory") {
    // Both arms give a temporary, which the reference keeps alive for the rest of the block; a
    // missing argument becomes null and fails the type check.
    const Json& d = call.args.contains("directory") ? call.args["directory"] : Json();
    if (!d.is_number_integer()) {
      respond(bridge::reject("resolve_directory needs a directory number"));
      return true;
    }
    auto folder = base_directory_path(d.get<std::int64_t>(), folders_);
    if (auto* error = std::get_if<std::string>(&folder)) {
      respond(bridge::reject(*error));
      return true;
    }
    respond(Json(std::get<fs::path>(folder).string()));
    return true;
  }
  if (command == "join") {
    const Json& paths = call.args.contains("paths") ? call.args["paths"] : Json();
    if (!paths.is_array()) {
      respond(bridge::reject("join needs a list of path pieces"));
      return true;
    }
    std::vector<std::string> pieces;
    for (const auto& p : paths) {
      // One piece that is not a text rejects the whole list, so nothing is joined in part.
      if (!p.is_string()) {
        respond(bridge::reject("join accepts only texts as path pieces"));
        return true;
      }
      pieces.push_back(p.get<std::string>());
    }
    respond(Json(join_path_pieces(pieces)));
    return true;
  }
  if (command == "is_absolute") {
    const Json& path = call.args.contains("path") ? call.args["path"] : Json();
    if (!path.is_string()) {
      respond(bridge::reject("is_absolute needs a path"));
      return true;
    }
    respond(Json(fs::path(path.get<std::string>()).is_absolute()));
    return true;
  }
  return false;
}

}  // namespace pw::services
