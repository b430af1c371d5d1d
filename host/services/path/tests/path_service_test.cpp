/*
 * Drives PathService through handle, as a page's call would, and compares the answers as plain
 * text. A call goes through send, which builds a fresh service over fixed folders, and then
 * through answer, which turns values and rejections into one string form. The folders need not
 * exist, since the paths are only compared as text.
 */
#include "services/path/path_service.hpp"

#include <optional>

#include <gtest/gtest.h>

namespace {

namespace bridge = pw::bridge;
using bridge::Json;
using pw::services::join_path_pieces;
using pw::services::PathService;

pw::services::Folders folders() {
  pw::services::Folders f;
  f.download = "/home/u/Downloads";
  f.app_config = "/home/u/.config/in.platewise.desk";
  f.app_data = "/home/u/.local/share/in.platewise.desk";
  f.desktop = "/home/u/Desktop";
  return f;
}

// The path service answers at once, on the caller's thread.
bridge::Reply send(const std::string& command, Json args) {
  PathService service(folders());
  bridge::Call call;
  call.command = "plugin:path|" + command;
  call.args = std::move(args);
  // Filled by reference while handle runs; if it stays empty, the call reports "<no answer>".
  std::optional<bridge::Reply> reply;
  EXPECT_TRUE(service.handle(command, std::move(call), {}, [&](bridge::Reply r) { reply = std::move(r); }));
  return reply ? std::move(*reply) : bridge::reject("<no answer>");
}

std::string answer(const bridge::Reply& r) {
  // Texts come back without JSON quotes, other values as JSON, so the boolean true reads as
  // "true".
  if (auto* j = std::get_if<Json>(&r)) return j->is_string() ? j->get<std::string>() : j->dump();
  return "<rejected: " + std::get<bridge::Rejection>(r).message + ">";
}

TEST(PathService, ResolvesTheNumberedFolders) {
  EXPECT_EQ(answer(send("resolve_directory", {{"directory", 13}})), "/home/u/.config/in.platewise.desk");
  EXPECT_EQ(answer(send("resolve_directory", {{"directory", 14}})), "/home/u/.local/share/in.platewise.desk");
  EXPECT_EQ(answer(send("resolve_directory", {{"directory", 18}})), "/home/u/Desktop");
  EXPECT_EQ(answer(send("resolve_directory", {{"directory", 7}})), "/home/u/Downloads");
  EXPECT_EQ(answer(send("resolve_directory", {{"directory", 99}})), "<rejected: unknown base directory 99>");
  // 4294967310 is 2^32 + 14, so cutting it to 32 bits would give 14 and wrongly resolve to the app
  // data folder.
  EXPECT_EQ(answer(send("resolve_directory", {{"directory", 4294967310LL}})),
            "<rejected: unknown base directory 4294967310>");
  // A number written as text is refused and not converted.
  EXPECT_EQ(answer(send("resolve_directory", {{"directory", "14"}})),
            "<rejected: resolve_directory needs a directory number>");
}

TEST(PathService, JoinsPiecesWithTheSeparator) {
  EXPECT_EQ(answer(send("join", {{"paths", {"/home/u/.local/share/in.platewise.desk", "print"}}})),
            "/home/u/.local/share/in.platewise.desk/print");
  EXPECT_EQ(answer(send("join", {{"paths", {"/a/print", "kot.typ"}}})), "/a/print/kot.typ");
  EXPECT_EQ(answer(send("join", {{"paths", Json::array()}})), ".");
  EXPECT_EQ(answer(send("join", {{"paths", {1, "a"}}})), "<rejected: join accepts only texts as path pieces>");
  EXPECT_EQ(answer(send("join", Json::object())), "<rejected: join needs a list of path pieces>");
  // A near miss of a known name must not be claimed by the service.
  EXPECT_FALSE(PathService(folders()).handle("joins", bridge::Call{}, {}, [](bridge::Reply) {}));
}

TEST(PathService, TellsAbsolutePaths) {
  EXPECT_EQ(answer(send("is_absolute", {{"path", "/home/u/Desktop"}})), "true");
  // On a POSIX system only a leading "/" makes a path absolute, so the drive letter form counts as
  // relative, and so does the empty text.
  for (const char* relative : {"Desktop", "C:\\Setup\\", ""})
    EXPECT_EQ(answer(send("is_absolute", {{"path", relative}})), "false") << relative;
  EXPECT_EQ(answer(send("is_absolute", Json::object())), "<rejected: is_absolute needs a path>");
}

// These cases call join_path_pieces directly. "/a/b" with "../c" becomes "/a/b/../c" and folds to
// "/a/c", while "/a" with "/b" stays below "/a" because an absolute piece does not start over.
TEST(PathService, JoinFoldsDotsAndEmptyPieces) {
  struct Case {
    std::vector<std::string> pieces;
    const char* joined;
  } cases[] = {
      {{"/a/", "b"}, "/a/b"},
      {{"/a", "", "b"}, "/a/b"},
      {{"/a", "./b/"}, "/a/b"},
      {{"/a/b", "../c"}, "/a/c"},
      {{"/a", "/b"}, "/a/b"},
      {{"a", "b"}, "a/b"},
  };
  for (const auto& c : cases) EXPECT_EQ(join_path_pieces(c.pieces), c.joined) << c.joined;
}

}  // namespace
