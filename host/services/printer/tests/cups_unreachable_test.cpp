// CupsPrintSystem with the real lp and lpstat, pointed through CUPS_SERVER at
// a scheduler that is gone and at one that takes connections but never
// answers: every call fails within its time limit, with the text the
// interface shows. The machine's own scheduler is never asked.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "services/printer/cups_print_system.hpp"
#include "services/printer/cups_program.hpp"
#include "services/printer/tests/cups_calls.hpp"
#include "tests/env_var.hpp"

namespace {

namespace fs = std::filesystem;
using namespace pw::services;
using std::chrono::milliseconds;

using pw::tests::EnvVar;

// A local socket that takes connections (the system completes them) and never
// answers: a scheduler that hangs.
class SilentScheduler {
 public:
  explicit SilentScheduler(const fs::path& path) : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    listening_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(fd_, 64) == 0;
  }
  SilentScheduler(const SilentScheduler&) = delete;
  SilentScheduler& operator=(const SilentScheduler&) = delete;
  ~SilentScheduler() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool listening() const { return listening_; }

 private:
  int fd_;
  bool listening_ = false;
};

class UnreachableCups : public ::testing::Test {
 protected:
  void SetUp() override {
    if (run_cups_program({"lpstat", "-r"}, std::chrono::seconds(5)).end == pw::process::ChildOutcome::End::NotStarted)
      GTEST_SKIP() << "CUPS is not installed";
    std::string name = (fs::temp_directory_path() / "pw-no-cups-XXXXXX").string();
    dir = mkdtemp(name.data());
    std::ofstream(dir / "job.pdf") << "%PDF-1.4\n%%EOF\n";
  }
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
  }
  fs::path dir;
  // The tests' own default queue would otherwise be named to lp.
  EnvVar no_lpdest{"LPDEST", std::nullopt};
  EnvVar no_printer{"PRINTER", std::nullopt};
};

TEST_F(UnreachableCups, WithTheSchedulerGoneEveryCallSaysCupsIsNotRunningAtOnce) {
  EnvVar server("CUPS_SERVER", (dir / "cups.sock").string());
  CupsPrintSystem cups;
  for (const auto& [call, run] : pw::services::testing::every_cups_call(dir / "job.pdf")) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(run(cups), "CUPS is not running: the print scheduler does not answer") << call;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << call;
  }
}

TEST_F(UnreachableCups, AHungSchedulerFailsEveryCallWithinTheLimit) {
  SilentScheduler scheduler(dir / "cups.sock");
  ASSERT_TRUE(scheduler.listening());
  EnvVar server("CUPS_SERVER", (dir / "cups.sock").string());

  // The service's own limit: a print fails within a few seconds.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(CupsPrintSystem().submit(std::string("PDF"), dir / "job.pdf", CupsJobOptions{}),
            "CUPS is not answering: the print scheduler did not answer within 5 s");
  EXPECT_LT(std::chrono::steady_clock::now() - start, kCupsAnswerLimit + std::chrono::seconds(2));

  // lpstat -r only connects, so it finds this scheduler running; every call
  // that asks it something gives up.
  CupsPrintSystem cups(milliseconds(500));
  for (const auto& [call, run] : pw::services::testing::every_cups_call(dir / "job.pdf")) {
    const auto begun = std::chrono::steady_clock::now();
    EXPECT_EQ(run(cups), "CUPS is not answering: the print scheduler did not answer within 1 s") << call;
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(2)) << call;
  }
}

}  // namespace
