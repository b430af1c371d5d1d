/*
 * Exercises the file service from end to end on a real temporary folder, one fresh folder for each
 * fixture test. Calls go through `handle` as the bridge would send them, and a promise carries the
 * worker's reply back, so tests read as if the service were synchronous. The cases cover path
 * decoding, base folders, scopes, replacing, copying and writes that fail part of the way. Several
 * count the entries of a folder afterwards to prove that no private file was left behind.
 */
#include "services/fs/fs_service.hpp"

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>

#include <gtest/gtest.h>

#include "services/fs/fs_paths.hpp"

namespace {

namespace fs = std::filesystem;
namespace bridge = pw::bridge;
using bridge::Json;
using pw::services::Folders;
using pw::services::FsService;

// mkdtemp fills in the X's and creates the folder, so tests running at the same time do not share
// one.
fs::path fresh_folder() {
  std::string name = (fs::temp_directory_path() / "pw-fs-test-XXXXXX").string();
  return fs::path(mkdtemp(name.data()));
}

// Scopes that allow only what lies under one folder, as a path pattern
// "<folder>/**" would.
bridge::Scopes inside(const fs::path& folder) {
  bridge::Scopes s;
  // The closing slash matters: with the folder /t/Desktop, /t/Desktop2/a is refused. The folder
  // itself is refused too.
  const std::string prefix = folder.string() + "/";
  s.path_allowed = [prefix](const std::string& p) { return p.rfind(prefix, 0) == 0; };
  return s;
}

class FsServiceTest : public ::testing::Test {
 protected:
  // Only the desktop folder is created. Tests that need the data or config folder make it
  // themselves, which lets the mkdir test start without any parents.
  void SetUp() override {
    root = fresh_folder();
    folders.app_data = root / "data" / "in.platewise.desk";
    folders.app_config = root / "config" / "in.platewise.desk";
    folders.desktop = root / "Desktop";
    folders.download = root / "Downloads";
    fs::create_directories(folders.desktop);
    service = std::make_unique<FsService>(folders);
  }
  void TearDown() override {
    // The service owns the workers, so it is dropped before the folder they work in is removed.
    service.reset();
    fs::remove_all(root);
  }

  // Sends one command and waits for its reply. The tests that pass no scopes rely on a default
  // Scopes permitting their paths.
  bridge::Reply send(const std::string& command, Json args, const bridge::Scopes& scopes = {},
                     std::map<std::string, std::string> headers = {}, bridge::Bytes body = {}) {
    bridge::Call call;
    call.command = "plugin:fs|" + command;
    call.args = std::move(args);
    call.headers = std::move(headers);
    call.body = std::move(body);
    // The responder refers to this local promise from a worker thread, so the function must not
    // return before the reply has arrived.
    std::promise<bridge::Reply> promise;
    auto future = promise.get_future();
    EXPECT_TRUE(service->handle(command, std::move(call), scopes,
                                [&promise](bridge::Reply r) { promise.set_value(std::move(r)); }));
    EXPECT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    return future.get();
  }

  // The header is sent just as given, so a test decides for itself whether and how the path is
  // encoded.
  bridge::Reply write(const std::string& command, const std::string& path_header, const std::string& text,
                      const bridge::Scopes& scopes = {}, const std::string& options = "") {
    std::map<std::string, std::string> headers{{"path", path_header}};
    if (!options.empty()) headers["options"] = options;
    return send(command, Json::object(), scopes, headers, bridge::Bytes(text.begin(), text.end()));
  }

  // The marker text lets a test demand a refusal of any kind by comparing for inequality, without
  // fixing the system's wording.
  static std::string rejection(const bridge::Reply& r) {
    auto* rej = std::get_if<bridge::Rejection>(&r);
    return rej ? rej->message : std::string("<not rejected>");
  }
  // When no bytes came, the result holds the rejection, so a failed comparison shows the reason.
  static std::string text(const bridge::Reply& r) {
    auto* b = std::get_if<bridge::Bytes>(&r);
    return b ? std::string(b->begin(), b->end()) : "<no bytes: " + rejection(r) + ">";
  }

  fs::path root;
  Folders folders;
  std::unique_ptr<FsService> service;
};

TEST(UriDecode, DecodesEscapesAndRefusesBrokenOnes) {
  // Decoding works byte by byte: the three escapes E2, 82 and B9 together form one UTF-8
  // character.
  EXPECT_EQ(pw::services::uri_decode("%2Fhome%2Fa%20b%2F%E2%82%B9.xlsx"), "/home/a b/\xE2\x82\xB9.xlsx");
  EXPECT_EQ(pw::services::uri_decode("/plain/path.typ"), "/plain/path.typ");
  // The first two are cut short, the third has no hex digits, and the last decodes to a NUL.
  for (const char* bad : {"%", "%2", "%zz", "/a%00b"}) EXPECT_FALSE(pw::services::uri_decode(bad)) << bad;
}

TEST_F(FsServiceTest, WrittenTextReadsBackAsBytesAndReplacesTheFile) {
  const fs::path file = folders.desktop / "kot.typ";
  const std::string header = "%2F" + file.string().substr(1);  // leading "/" encoded, as encodeURIComponent does
  ASSERT_TRUE(std::holds_alternative<Json>(write("write_text_file", header, "first ₹ text")));
  // A path without any "%" decodes to itself. The second text is shorter than the first, so bytes
  // left over from the old file would show up in the reads below.
  ASSERT_TRUE(std::holds_alternative<Json>(write("write_file", file.string(), "second")));
  EXPECT_EQ(text(send("read_text_file", {{"path", file.string()}})), "second");
  EXPECT_EQ(text(send("read_file", {{"path", file.string()}})), "second");
  // No private file is left beside the target.
  EXPECT_EQ(std::distance(fs::directory_iterator(folders.desktop), fs::directory_iterator()), 1);
}

TEST_F(FsServiceTest, MkdirRecursiveMakesParentsAndAcceptsAnExistingFolder) {
  const fs::path print = folders.app_data / "print";
  EXPECT_TRUE(std::holds_alternative<Json>(send("mkdir", {{"path", print.string()}, {"options", {{"recursive", true}}}})));
  EXPECT_TRUE(fs::is_directory(print));
  // The same call once more: the folder now exists, and the recursive form still succeeds.
  EXPECT_TRUE(std::holds_alternative<Json>(send("mkdir", {{"path", print.string()}, {"options", {{"recursive", true}}}})));
  // Without the option an existing folder is an error, and so is a missing parent.
  EXPECT_NE(rejection(send("mkdir", {{"path", print.string()}})), "<not rejected>");
  EXPECT_NE(rejection(send("mkdir", {{"path", (root / "x" / "y").string()}})), "<not rejected>");
}

TEST_F(FsServiceTest, FailuresNameThePathAndTheReason) {
  const fs::path missing = folders.desktop / "missing.typ";
  EXPECT_EQ(rejection(send("read_text_file", {{"path", missing.string()}})),
            "failed to read " + missing.string() + ": No such file or directory");
  // Here it is the private file that cannot be created, yet the message names the path that was
  // asked for.
  const fs::path nowhere = root / "no-such-folder" / "a.xlsx";
  EXPECT_EQ(rejection(write("write_file", nowhere.string(), "x")),
            "failed to write " + nowhere.string() + ": No such file or directory");
  EXPECT_EQ(rejection(send("read_file", {{"path", folders.desktop.string()}})),
            "failed to read " + folders.desktop.string() + ": it is a folder, not a file");
  EXPECT_EQ(rejection(send("read_file", {{"path", "relative/a.txt"}})),
            "the path relative/a.txt is relative and no base folder was given");
  EXPECT_EQ(rejection(write("write_file", "%zz", "x")), "the path header is not a correctly URI-encoded path");
  // "[1]" is valid JSON but not an object, so it gets past the parser and fails on its type.
  EXPECT_EQ(rejection(write("write_file", (folders.desktop / "a").string(), "x", {}, "[1]")),
            "the options header must be a JSON object");
}

TEST_F(FsServiceTest, BaseDirResolvesRelativePaths) {
  fs::create_directories(folders.app_data / "print");
  std::ofstream(folders.app_data / "print" / "kot.json") << "{\"a\":1}";
  // Number 14 is the data folder, so this reads print/kot.json below it.
  EXPECT_EQ(text(send("read_text_file", {{"path", "print/kot.json"}, {"options", {{"baseDir", 14}}}})), "{\"a\":1}");
  EXPECT_EQ(rejection(send("exists", {{"path", "print"}, {"options", {{"baseDir", 99}}}})), "unknown base directory 99");
  // A number past 32 bits does not wrap onto a known folder (2^32 + 14).
  EXPECT_EQ(rejection(send("exists", {{"path", "print"}, {"options", {{"baseDir", 4294967310LL}}}})),
            "unknown base directory 4294967310");
}

TEST_F(FsServiceTest, ExistsAnswersTrueOrFalse) {
  EXPECT_EQ(std::get<Json>(send("exists", {{"path", folders.desktop.string()}})), Json(true));
  // A missing file is an answer, not a rejection.
  EXPECT_EQ(std::get<Json>(send("exists", {{"path", (folders.desktop / "none").string()}})), Json(false));
}

TEST_F(FsServiceTest, EveryCommandRefusesAPathOutsideItsScope) {
  // Only the desktop folder is in scope, so secret.txt, one level up, is out of reach for each
  // command tried below.
  const auto scopes = inside(folders.desktop);
  const fs::path outside = root / "secret.txt";
  std::ofstream(outside) << "keep";
  const std::string refusal = "forbidden path: " + outside.string();
  EXPECT_EQ(rejection(send("read_file", {{"path", outside.string()}}, scopes)), refusal);
  EXPECT_EQ(rejection(send("read_text_file", {{"path", outside.string()}}, scopes)), refusal);
  EXPECT_EQ(rejection(send("exists", {{"path", outside.string()}}, scopes)), refusal);
  EXPECT_EQ(rejection(write("write_file", outside.string(), "lost", scopes)), refusal);
  EXPECT_EQ(rejection(write("write_text_file", outside.string(), "lost", scopes)), refusal);
  EXPECT_EQ(rejection(send("mkdir", {{"path", (root / "made").string()}, {"options", {{"recursive", true}}}}, scopes)),
            "forbidden path: " + (root / "made").string());
  // The refusal came before any disk work, so no folder appeared.
  EXPECT_FALSE(fs::exists(root / "made"));
  // "..", once folded, and a link that points outside are outside too.
  const std::string dotted = (folders.desktop / ".." / "secret.txt").string();
  // The path is folded before the check, so the refusal names the folded form, without the "..".
  EXPECT_EQ(rejection(send("read_file", {{"path", dotted}}, scopes)), refusal);
  fs::create_symlink(outside, folders.desktop / "link.txt");
  // The link's own path is in scope and only its destination is not. The message names the link as
  // it was asked for, not where it leads.
  EXPECT_EQ(rejection(write("write_file", (folders.desktop / "link.txt").string(), "lost", scopes)),
            "forbidden path: " + (folders.desktop / "link.txt").string());
  std::ifstream in(outside);
  std::string kept;
  in >> kept;
  // The unchanged word proves that none of the refused writes reached the file, not even the one
  // through the link.
  EXPECT_EQ(kept, "keep");
  // Inside the scope the same commands run.
  EXPECT_TRUE(std::holds_alternative<Json>(write("write_file", (folders.desktop / "ok.xlsx").string(), "x", scopes)));
}

TEST_F(FsServiceTest, ReplacingKeepsTheModeOfTheExistingFile) {
  const fs::path file = folders.desktop / "backup.db";
  std::ofstream(file) << "old";
  // Owner-only access differs from the 0644 that a new file gets, so a write that ignored the old
  // mode would not pass.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(std::holds_alternative<Json>(write("write_file", file.string(), "new")));
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  // Appending must keep "new" and add to it, which a replacing write would not do.
  ASSERT_TRUE(std::holds_alternative<Json>(write("write_file", file.string(), "+more", {}, R"({"append":true})")));
  EXPECT_EQ(text(send("read_file", {{"path", file.string()}})), "new+more");
  // The file exists by now, so a write that insists on a new one has to fail.
  EXPECT_NE(rejection(write("write_file", file.string(), "x", {}, R"({"createNew":true})")), "<not rejected>");
}

TEST_F(FsServiceTest, CopyFileCopiesOrReplacesWithinTheScopes) {
  const fs::path from = folders.app_config / "C7.db";
  fs::create_directories(from.parent_path());
  // 3 MiB and 3 bytes: larger than the 1 MiB copy buffer and not a multiple of it, so both full
  // pieces and a short last one occur.
  std::ofstream(from, std::ios::binary) << std::string(3 << 20, 'd') << "end";
  const fs::path to = folders.desktop / "backup" / "C7_2026_03_04_09_05.db";
  fs::create_directories(to.parent_path());
  std::ofstream(to) << "an older backup";
  ASSERT_TRUE(std::holds_alternative<Json>(send("copy_file", {{"fromPath", from.string()}, {"toPath", to.string()}})));
  EXPECT_EQ(text(send("read_file", {{"path", to.string()}})), std::string(3 << 20, 'd') + "end");
  // One entry means that the older backup was replaced and the private file is gone.
  EXPECT_EQ(std::distance(fs::directory_iterator(to.parent_path()), fs::directory_iterator()), 1);

  // Relative ends take their base folders; either end outside the scope is refused.
  ASSERT_TRUE(std::holds_alternative<Json>(send("copy_file", {{"fromPath", "C7.db"}, {"toPath", "copy.db"},
                                                             {"options", {{"fromPathBaseDir", 13}, {"toPathBaseDir", 13}}}})));
  // Number 13 is the config folder for both ends, so the copy lands beside its source.
  EXPECT_TRUE(fs::exists(folders.app_config / "copy.db"));
  // The destination is within the scope here, so the refusal is down to the source alone.
  EXPECT_EQ(rejection(send("copy_file", {{"fromPath", from.string()}, {"toPath", to.string()}}, inside(folders.desktop))),
            "forbidden path: " + from.string());
  // The source is opened before anything is made at the destination, so the failure names the
  // source.
  EXPECT_EQ(rejection(send("copy_file", {{"fromPath", (folders.app_config / "none.db").string()}, {"toPath", to.string()}})),
            "failed to copy " + (folders.app_config / "none.db").string() + ": No such file or directory");
  EXPECT_EQ(rejection(send("copy_file", {{"fromPath", from.string()}})), "copy_file needs toPath");
}

// Holds the process's largest writable file size down while it lives, so a
// write fails part of the way (EFBIG) as on a full disk.
class FileSizeLimit {
 public:
  // The limit holds for the whole process, so it reaches the service's worker thread as well as
  // the test's own.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    // Going over the limit raises SIGXFSZ, which ends the process by default. Once it is ignored,
    // write returns an error instead.
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old_;
    // Only the soft limit is lowered; the hard one stays, so the destructor may raise the soft
    // limit again.
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileSizeLimit() {
    // The limit is lifted before the signal handling is restored, so no write can meet the old
    // handling while the limit is still low.
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit old_{};
  void (*previous_)(int) = nullptr;
};

TEST_F(FsServiceTest, AWriteOrCopyFailingPartWayLeavesTheTargetAsItWas) {
  const fs::path target = folders.desktop / "platewise.exe";
  std::ofstream(target) << "the old installer";
  const fs::path source = folders.desktop / "big.bin";
  // The source must be written before the limit applies, since its 2 MiB would not fit under 64
  // KiB.
  std::ofstream(source, std::ios::binary) << std::string(2 << 20, 'n');
  const std::string big(2 << 20, 'n');
  {
    // Each write below can store its first 65536 bytes and then fails, which leaves a partly
    // filled private file for the service to clear away.
    FileSizeLimit limit(64 * 1024);
    EXPECT_NE(rejection(write("write_file", target.string(), big)), "<not rejected>");
    EXPECT_NE(rejection(send("copy_file", {{"fromPath", source.string()}, {"toPath", target.string()}})), "<not rejected>");
    // For a name that did not exist before, a failed copy must not leave the name behind at all.
    const fs::path fresh = folders.desktop / "never-made.db";
    EXPECT_NE(rejection(send("copy_file", {{"fromPath", source.string()}, {"toPath", fresh.string()}})), "<not rejected>");
    EXPECT_FALSE(fs::exists(fresh));
  }
  // Read after the limit is gone: both failed replacements left the old content whole.
  EXPECT_EQ(text(send("read_file", {{"path", target.string()}})), "the old installer");
  // Nothing half-written is left beside it either.
  EXPECT_EQ(std::distance(fs::directory_iterator(folders.desktop), fs::directory_iterator()), 2);
}

}  // namespace
