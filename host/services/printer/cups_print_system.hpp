#pragma once
// The PrintSystem of CUPS, through its command-line programs (lp, lpstat),
// each run with an argument vector.

#include <chrono>

#include "process/child_process.hpp"
#include "services/printer/print_system.hpp"

namespace pw::services {

// The readers of lpstat's output (C locale), kept apart for tests.
std::vector<PrinterInfo> parse_lpstat_printers(const std::string& text);
std::optional<std::string> parse_lpstat_default(const std::string& text);
std::vector<PrintJobInfo> parse_lpstat_jobs(const std::string& text);
std::vector<PrinterOption> parse_lpoptions(const std::string& text);

// lp's argument vector for one job.
std::vector<std::string> lp_arguments(const std::optional<std::string>& printer, const std::filesystem::path& pdf,
                                      const CupsJobOptions& options);

// A local scheduler answers each program in well under a second. One that is
// gone or stuck (lp then waits for it without end) must not keep a page
// waiting, so each program is stopped after a few seconds and the call fails.
inline constexpr std::chrono::milliseconds kCupsAnswerLimit = std::chrono::seconds(5);
// The check whether the scheduler runs, made after a program failed, adds at
// most this much to the failed call.
inline constexpr std::chrono::milliseconds kCupsProbeLimit = std::chrono::seconds(2);

class CupsPrintSystem final : public PrintSystem {
 public:
  explicit CupsPrintSystem(std::chrono::milliseconds limit = kCupsAnswerLimit) : limit_(limit) {}
  std::optional<std::string> submit(const std::optional<std::string>& printer, const std::filesystem::path& pdf,
                                    const CupsJobOptions& options) override;
  OrError<std::vector<PrinterInfo>> printers() override;
  OrError<std::optional<std::string>> default_printer() override;
  OrError<std::vector<PrintJobInfo>> jobs(const std::optional<std::string>& printer) override;
  OrError<std::vector<PrinterOption>> options(const std::string& printer) override;

 private:
  // Explains a failed CUPS program: not installed, not running, or its own
  // error output.
  std::string explain_failure(const process::ChildOutcome& result, const std::string& program);
  bool scheduler_running();
  std::chrono::milliseconds limit_;
};

}  // namespace pw::services
