#pragma once
// The shell's path command group: the numbered folders and joining of path
// pieces. Both answer at once; nothing here touches the disk.

#include <string>
#include <vector>

#include "bridge/service.hpp"
#include "services/folders.hpp"

namespace pw::services {

// Joins the pieces with "/" and folds "." and ".." lexically; an empty result
// is ".". A piece that is absolute does not reset the path: the pieces are
// always concatenated.
std::string join_path_pieces(const std::vector<std::string>& pieces);

class PathService final : public bridge::Service {
 public:
  explicit PathService(Folders folders) : folders_(std::move(folders)) {}
  std::string name() const override { return "path"; }
  bool handle(const std::string& command, bridge::Call call, const bridge::Scopes& scopes,
              bridge::Responder respond) override;

 private:
  Folders folders_;
};

}  // namespace pw::services
