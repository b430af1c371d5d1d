// CupsPrintSystem against stand-in lp and lpstat programs on PATH, so every
// way a submission can fail is seen with the text the interface gets.
#include "services/printer/cups_print_system.hpp"

#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "services/printer/cups_program.hpp"
#include "services/printer/tests/cups_calls.hpp"

namespace {

namespace fs = std::filesystem;
using namespace pw::services;

// Gives each test its own directory of shell scripts that play the CUPS programs. A test writes
// the scripts it needs with program, and writing one again replaces its behaviour for the calls
// that follow.
class FakeCups : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = (fs::temp_directory_path() / "pw-fake-cups-XXXXXX").string();
    bin = mkdtemp(name.data());
    saved_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // PATH is replaced, not extended, so a program the test did not write is not found even on a
    // machine with CUPS installed. Scripts therefore name /bin/sleep in full.
    setenv("PATH", bin.c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", saved_path.c_str(), 1);
    fs::remove_all(bin);
  }
  void program(const std::string& name, const std::string& body) {
    const fs::path file = bin / name;
    // The temporary stream closes at the end of this statement; a script still open for writing
    // could not be executed.
    std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(file, fs::perms::owner_all);
  }
  // Submits with two copies and one option, so that the argument vector has both -n and -o to
  // show. The PDF is never created, as the scripts do not open it.
  std::optional<std::string> submit(const std::optional<std::string>& printer, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    CupsJobOptions options;
    options.copies = 2;
    options.set("media", "A4");
    return CupsPrintSystem(limit).submit(printer, bin / "job.pdf", options);
  }
  fs::path bin;
  std::string saved_path;
};

TEST_F(FakeCups, ASubmissionRunsLpWithItsArgumentVector) {
  // The script writes one argument per line, which shows where each argument begins and ends and
  // that none was split or joined.
  program("lp", "printf '%s\\n' \"$@\" > '" + (bin / "args").string() + "'; echo 'request id is PDF-1 (1 file(s))'");
  EXPECT_EQ(submit(std::string("Kitchen")), std::nullopt);
  std::ifstream in(bin / "args");
  std::string args((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(args, "-d\nKitchen\n-n\n2\n-o\nmedia=A4\n--\n" + (bin / "job.pdf").string() + "\n");
}

TEST_F(FakeCups, FailuresSayWhatWentWrong) {
  // No script exists yet, so this is the case of a missing lp.
  EXPECT_EQ(submit(std::nullopt), "CUPS is not installed: the lp program was not found");

  // lp blames the printer here, but lpstat says the scheduler is down, and that cause must win
  // over lp's own text.
  program("lpstat", "echo 'scheduler is not running'");
  program("lp", "echo 'lp: Error - The printer or class does not exist.' >&2; exit 1");
  EXPECT_EQ(submit(std::string("PDF")), "CUPS is not running: the print scheduler does not answer");

  // The same lp failure now means a missing printer. Its text names none, so "Bar" must come from
  // the request.
  program("lpstat", "echo 'scheduler is running'");
  EXPECT_EQ(submit(std::string("Bar")), "The printer \"Bar\" does not exist");

  program("lp", "echo 'lp: Error - No default destination.' >&2; exit 1");
  EXPECT_EQ(submit(std::nullopt),
            "No default printer is set: choose a printer, or set a default printer in the system's printer settings");

  // A message that matches no known case is passed on as lp wrote it.
  program("lp", "echo 'lp: Destination \"PDF\" is not accepting jobs.' >&2; exit 1");
  EXPECT_EQ(submit(std::string("PDF")), "lp: Destination \"PDF\" is not accepting jobs.");

  // With nothing on the error output, the exit code is all there is to report.
  program("lp", "exit 3");
  EXPECT_EQ(submit(std::string("PDF")), "lp failed with exit code 3");

  // exec makes the sleep take the place of the shell, so killing the child ends it and no leftover
  // process holds the pipes. The 300 ms limit is worded as 1 s.
  program("lp", "exec /bin/sleep 5");
  EXPECT_EQ(submit(std::string("PDF"), std::chrono::milliseconds(300)),
            "CUPS is not answering: the print scheduler did not answer within 1 s");
}

TEST_F(FakeCups, QueriesReadLpstat) {
  // The script chooses its answer by the first argument alone. The printer list carries a line
  // about the default destination as well, and the -r answer lets the failed -o query be read as a
  // missing printer instead of a stopped scheduler.
  program("lpstat",
          "case \"$1\" in\n"
          "  -p) printf 'printer PDF is idle.  enabled since x\\nsystem default destination: PDF\\n' ;;\n"
          "  -d) echo 'no system default destination' ;;\n"
          "  -o) echo 'lpstat: Invalid destination name in list \"Nope\".' >&2; exit 1 ;;\n"
          "  -r) echo 'scheduler is running' ;;\n"
          "esac");
  auto printers = CupsPrintSystem().printers();
  ASSERT_TRUE(std::holds_alternative<std::vector<PrinterInfo>>(printers));
  EXPECT_EQ(std::get<std::vector<PrinterInfo>>(printers).at(0).name, "PDF");
  EXPECT_EQ(std::get<std::optional<std::string>>(CupsPrintSystem().default_printer()), std::nullopt);
  EXPECT_EQ(std::get<std::string>(CupsPrintSystem().jobs(std::string("Nope"))), "The printer \"Nope\" does not exist");

  // The script prints its line only when its arguments are exactly these, so a changed call fails
  // the test. The asterisk marks the driver's default, giving "A4" without the mark.
  program("lpoptions", "[ \"$*\" = '-p PDF -l' ] && echo 'PageSize/Page Size: Letter *A4'");
  const auto options = CupsPrintSystem().options("PDF");
  ASSERT_TRUE(std::holds_alternative<std::vector<PrinterOption>>(options));
  EXPECT_EQ(std::get<std::vector<PrinterOption>>(options).at(0).default_choice, "A4");
  // lpoptions tells of a printer whose driver it cannot read on its error output, with success.
  program("lpoptions", "echo 'lpoptions: Unable to get PPD file for PDF: Not Found' >&2");
  // Whatever lpstat is asked, it now reports a running scheduler, so the text from lpoptions has
  // to come through.
  program("lpstat", "echo 'scheduler is running'");
  EXPECT_EQ(std::get<std::string>(CupsPrintSystem().options("PDF")), "lpoptions: Unable to get PPD file for PDF: Not Found");
}

TEST_F(FakeCups, EveryCallGivesUpOnAProgramThatDoesNotAnswer) {
  // All three programs hang, so a call fails the same way whichever of them it runs first.
  for (const char* name : {"lp", "lpstat", "lpoptions"}) program(name, "exec /bin/sleep 30");
  CupsPrintSystem cups(std::chrono::milliseconds(300));
  for (const auto& [call, run] : pw::services::testing::every_cups_call(bin / "job.pdf")) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(run(cups), "CUPS is not answering: the print scheduler did not answer within 1 s") << call;
    // The bound is on the whole call: if it runs several programs, their waits together must stay
    // under 2 s.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << call;
  }
}

TEST_F(FakeCups, TheSchedulerCheckAfterAFailureAddsOnlyAShortWait) {
  program("lp", "echo 'lp: Error - The printer or class does not exist.' >&2; exit 1");
  program("lpstat", "exec /bin/sleep 30");
  const auto start = std::chrono::steady_clock::now();
  // The limit of 30 s belongs to lp, which fails at once. The check that follows must use its own
  // kCupsProbeLimit, and an lpstat that hangs counts as a scheduler that is not running.
  EXPECT_EQ(submit(std::string("PDF"), std::chrono::seconds(30)), "CUPS is not running: the print scheduler does not answer");
  EXPECT_LT(std::chrono::steady_clock::now() - start, kCupsProbeLimit + std::chrono::seconds(1));
}

TEST_F(FakeCups, AProgramWhoseExitIsNotSeenNeverCountsAsSucceeded) {
  program("lp", "exit 1");
  // First shows that the exit code is seen under normal signal handling, so the second run differs
  // only in SIGCHLD.
  EXPECT_TRUE(run_cups_program({"lp"}, std::chrono::seconds(10)).exited_with(1));
  // With SIGCHLD ignored the child is reaped by the system and its status is lost.
  struct sigaction ignore {}, saved {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ASSERT_EQ(sigaction(SIGCHLD, &ignore, &saved), 0);
  const auto r = run_cups_program({"lp"}, std::chrono::seconds(10));
  // Restored straight after the run, before the check, because the setting holds for the whole
  // process and would affect later tests.
  sigaction(SIGCHLD, &saved, nullptr);
  EXPECT_FALSE(r.exited_with(0));
}

}  // namespace
