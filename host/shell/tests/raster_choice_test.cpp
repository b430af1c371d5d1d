/*
 * Runs the painting choice on a temporary directory filled with fake nodes, then reads the
 * environment back, so the machine's real devices don't affect the result.
 */
#include "shell/raster_choice.hpp"

#include "tests/env_var.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

namespace {

using namespace pw::shell;
namespace fs = std::filesystem;

constexpr const char* kSwitch = "WEBKIT_SKIA_ENABLE_CPU_RENDERING";

class RasterChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep concurrent runs and the tests themselves out of each other's
    // directories.
    dri_ = fs::temp_directory_path() / ("pw-dri-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dri_);
  }
  void TearDown() override { fs::remove_all(dri_); }
  void node(const std::string& name) { std::ofstream(dri_ / name).put('\0'); }
  static std::optional<std::string> now() {
    const char* v = std::getenv(kSwitch);
    return v ? std::optional<std::string>(v) : std::nullopt;
  }

  pw::tests::EnvVar switch_{kSwitch, std::nullopt};
  fs::path dri_;
};

TEST_F(RasterChoice, CpuPaintingOnlyWhereNoRenderNodeIs) {
  node("card0");  // a display controller alone renders nothing
  EXPECT_FALSE(has_render_node(dri_));
  choose_raster(dri_);
  EXPECT_EQ(now(), "1");

  // The first call left "1" behind; unless it is cleared, the next call returns early and the last
  // check still sees "1".
  switch_.set(std::nullopt);
  node("renderD128");
  EXPECT_TRUE(has_render_node(dri_));
  choose_raster(dri_);
  EXPECT_EQ(now(), std::nullopt);

  EXPECT_FALSE(has_render_node(dri_ / "missing"));
}

TEST_F(RasterChoice, TheUsersOwnSettingStands) {
  // Even "0" counts as set: the directory is empty, yet "1" does not replace it.
  switch_.set("0");
  choose_raster(dri_);
  EXPECT_EQ(now(), "0");
}

}  // namespace
