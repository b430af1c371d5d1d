// Where the host finds the engine and the print templates it comes with, in
// a fake installation, and the first start's copy into the print folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "documents/default_templates.hpp"
#include "documents/engine_location.hpp"

namespace {

namespace fs = std::filesystem;
using namespace pw::documents;

void write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p) << text;
}

std::string read(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class Layout : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/pw-layout-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

TEST_F(Layout, EngineLookupOrder) {
  const fs::path exe = root_ / "opt/bin/platewise-desk";
  const fs::path installed = root_ / "opt/libexec/platewise-desk/typst";
  const fs::path build = root_ / "build/typst";
  write(build, "");

  struct Case {
    const char* what;
    std::string named;
    bool installed_there;
    fs::path expected;
  };
  const Case cases[] = {
      {"the environment wins over an installed copy", "/elsewhere/typst", true, "/elsewhere/typst"},
      {"the environment wins when nothing is installed", "/elsewhere/typst", false, "/elsewhere/typst"},
      {"the copy beside the executable", "", true, installed},
      {"the build tree when nothing is beside it", "", false, build},
  };
  for (const Case& c : cases) {
    fs::remove_all(root_ / "opt/libexec");
    if (c.installed_there) write(installed, "");
    EXPECT_EQ(locate_engine({c.named, exe, build}), c.expected) << c.what;
  }
}

TEST_F(Layout, EngineBesideExecutableIsAFileNotAFolder) {
  // A folder of that name is no program; the build tree's copy is used.
  fs::create_directories(root_ / "opt/libexec/platewise-desk/typst");
  EXPECT_EQ(locate_engine({"", root_ / "opt/bin/platewise-desk", "/build/typst"}), "/build/typst");
  // An unknown executable path goes straight to the build tree.
  EXPECT_EQ(locate_engine({"", "", "/build/typst"}), "/build/typst");
}

TEST_F(Layout, ThisProcessFindsItsOwnExecutable) {
  // The test program runs from the build tree, where no engine lies beside it.
  EXPECT_EQ(running_executable().filename(), "documents_layout_tests");
  ::unsetenv("PLATEWISE_TYPST");
  EXPECT_EQ(locate_engine(this_process_engine_lookup()), this_process_engine_lookup().build_tree);
  ::setenv("PLATEWISE_TYPST", "/named/typst", 1);
  EXPECT_EQ(locate_engine(this_process_engine_lookup()), "/named/typst");
  ::unsetenv("PLATEWISE_TYPST");
}

TEST_F(Layout, DefaultTemplatesInstalledElseSourceTree) {
  const fs::path exe = root_ / "opt/bin/platewise-desk";
  EXPECT_EQ(locate_default_templates(exe, "/src/templates"), "/src/templates");
  fs::create_directories(root_ / "opt/share/platewise-desk/templates");
  EXPECT_EQ(locate_default_templates(exe, "/src/templates"), root_ / "opt/share/platewise-desk/templates");
}

TEST_F(Layout, FirstStartFillsOnlyAnEmptyPrintFolder) {
  const fs::path shipped = root_ / "share/templates";
  write(shipped / "kot.typ", "shipped kot");
  write(shipped / "kot.json", "{}");
  write(shipped / "invoice.typ", "shipped invoice");

  // A print folder that does not exist yet is made and filled.
  const fs::path fresh = root_ / "data/in.platewise.desk/print";
  EXPECT_EQ(fill_empty_print_folder(shipped, fresh), std::nullopt);
  EXPECT_EQ(read(fresh / "kot.typ"), "shipped kot");
  EXPECT_EQ(read(fresh / "kot.json"), "{}");
  EXPECT_EQ(read(fresh / "invoice.typ"), "shipped invoice");

  // An empty one likewise.
  const fs::path empty = root_ / "empty";
  fs::create_directories(empty);
  EXPECT_EQ(fill_empty_print_folder(shipped, empty), std::nullopt);
  EXPECT_TRUE(fs::exists(empty / "invoice.typ"));

  // A folder with the user's own template stays as it is: nothing replaced, nothing added.
  const fs::path used = root_ / "used";
  write(used / "kot.typ", "edited by the user");
  EXPECT_EQ(fill_empty_print_folder(shipped, used), std::nullopt);
  EXPECT_EQ(read(used / "kot.typ"), "edited by the user");
  EXPECT_FALSE(fs::exists(used / "invoice.typ"));
}

TEST_F(Layout, MissingShippedTemplatesAreReported) {
  const fs::path print = root_ / "print";
  EXPECT_EQ(fill_empty_print_folder(root_ / "nowhere", print), "no print templates at " + (root_ / "nowhere").string());
  EXPECT_FALSE(fs::exists(print));
}

}  // namespace
