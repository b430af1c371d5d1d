/*
 * Feeds sample lpstat and lpoptions text to the parsers of the print system and checks the fields
 * that come back. The parsers take plain strings, so these tests run no CUPS program and need no
 * printer.
 */
#include <gtest/gtest.h>

#include "services/printer/cups_print_system.hpp"

namespace {

using namespace pw::services;

TEST(Lpstat, ReadsPrintersWithTheirStateAndTheDefault) {
  const std::string text =
      "printer Kitchen is idle.  enabled since Mon Dec 21 16:04:36 2026\n"
      "printer PDF disabled since Mon Dec 21 16:07:31 2026 -\n"
      "\tPaused\n"
      "printer Counter now printing Counter-4.  enabled since Mon Dec 21 16:07:31 2026\n"
      "system default destination: PDF\n";
  // Five lines give three printers: the indented reason line and the default line add no entry.
  // The word "disabled" reads as the state "stopped".
  const auto printers = parse_lpstat_printers(text);
  ASSERT_EQ(printers.size(), 3u);
  EXPECT_EQ(printers[0].name, "Kitchen");
  EXPECT_EQ(printers[0].state, "idle");
  EXPECT_FALSE(printers[0].is_default);
  EXPECT_EQ(printers[1].state, "stopped");
  EXPECT_TRUE(printers[1].is_default);
  EXPECT_EQ(printers[2].state, "printing");
  EXPECT_EQ(parse_lpstat_default(text), "PDF");
  EXPECT_EQ(parse_lpstat_default("no system default destination\n"), std::nullopt);
}

TEST(Lpstat, ReadsWaitingJobs) {
  const auto jobs = parse_lpstat_jobs(
      "PDF-2                   root              1024   Mon Dec 21 16:07:31 2026\n"
      "Back-Office-17          asha             20480   Mon Dec 21 16:08:00 2026\n");
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0].id, "PDF-2");
  // The printer is the job id without its last dash and number. "Back-Office-17" below must give
  // "Back-Office", which a cut at the first dash would break.
  EXPECT_EQ(jobs[0].printer, "PDF");
  EXPECT_EQ(jobs[0].user, "root");
  EXPECT_EQ(jobs[0].size, 1024);
  EXPECT_EQ(jobs[0].submitted, "Mon Dec 21 16:07:31 2026");
  EXPECT_EQ(jobs[1].printer, "Back-Office");
  EXPECT_TRUE(parse_lpstat_jobs("").empty());
}

TEST(Lpoptions, ReadsEachSettingWithItsChoicesAndDefault) {
  const auto options = parse_lpoptions(
      "PageSize/Page Size: Letter *A4 Custom.WIDTHxHEIGHT\n"
      "Duplex/2-Sided Printing: *None DuplexNoTumble\n"
      "ColorModel: Gray\n"
      "\n");
  // The blank line adds no option. The star marks the default and is dropped from the choice, so
  // "*A4" is listed as "A4".
  ASSERT_EQ(options.size(), 3u);
  EXPECT_EQ(options[0].name, "PageSize");
  EXPECT_EQ(options[0].label, "Page Size");
  EXPECT_EQ(options[0].choices, (std::vector<std::string>{"Letter", "A4", "Custom.WIDTHxHEIGHT"}));
  EXPECT_EQ(options[0].default_choice, "A4");
  EXPECT_EQ(options[1].label, "2-Sided Printing");
  EXPECT_EQ(options[1].default_choice, "None");
  // Without a "/label" part the name serves as the label, and without a star the default stays
  // empty.
  EXPECT_EQ(options[2].label, "ColorModel");
  EXPECT_EQ(options[2].default_choice, "");
  EXPECT_TRUE(parse_lpoptions("").empty());
}

}  // namespace
