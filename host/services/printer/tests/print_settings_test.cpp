/*
 * Checks the two pure steps between the interface's settings text and the lp command line. First
 * cups_options_from_settings turns the comma-separated text into a copy count and CUPS options, or
 * an error text; then lp_arguments turns those into an argument vector. Nothing is printed and no
 * program is started.
 */
#include "services/printer/print_settings.hpp"

#include <gtest/gtest.h>

#include "services/printer/cups_print_system.hpp"

namespace {

using pw::services::cups_options_from_settings;
using pw::services::CupsJobOptions;
using Options = std::vector<std::pair<std::string, std::string>>;

// Unwraps a result that should succeed. ADD_FAILURE records a refusal but does not stop the test,
// so an empty CupsJobOptions is returned to keep the caller going.
CupsJobOptions ok(const std::string& settings) {
  auto r = cups_options_from_settings(settings);
  if (auto* e = std::get_if<std::string>(&r)) ADD_FAILURE() << settings << ": " << *e;
  return std::get_if<CupsJobOptions>(&r) ? std::get<CupsJobOptions>(r) : CupsJobOptions{};
}

TEST(PrintSettings, TheDefaultTextMapsToOneCopyOfA4Simplex) {
  const auto job = ok("paper=A4,simplex,noscale,portrait,color,1x");
  EXPECT_EQ(job.copies, 1);
  // The comparison covers the order too: options follow the order of the elements. "noscale" gives
  // two options, and "1x" gives none because it sets the copies.
  EXPECT_EQ(job.options, (Options{{"media", "A4"},
                                  {"sides", "one-sided"},
                                  {"print-scaling", "none"},
                                  {"fit-to-page", "false"},
                                  {"orientation-requested", "3"},
                                  {"print-color-mode", "color"}}));
}

TEST(PrintSettings, EachElementMapsToItsCupsOption) {
  struct Case {
    const char* settings;
    const char* option;
    const char* value;
  };
  // An element that sets two options has a row for each, as "fit" and "bin=Tray2" do. A bare
  // number or range list is a page selection, even when its commas split it into several elements.
  const Case cases[] = {
      {"paper=a5", "media", "A5"},
      {"paper=letter", "media", "Letter"},
      {"paper=Custom.80x200mm", "media", "Custom.80x200mm"},
      {"duplex", "sides", "two-sided-long-edge"},
      {"duplexlong", "sides", "two-sided-long-edge"},
      {"duplexshort", "sides", "two-sided-short-edge"},
      {"fit", "print-scaling", "fit"},
      {"fit", "fit-to-page", "true"},
      {"shrink", "print-scaling", "auto-fit"},
      {"landscape", "orientation-requested", "4"},
      {"monochrome", "print-color-mode", "monochrome"},
      {"collate", "collate", "true"},
      {"nocollate", "collate", "false"},
      {"bin=Tray2", "media-source", "Tray2"},
      {"bin=Tray2", "InputSlot", "Tray2"},
      {"odd", "page-set", "odd"},
      {"center", "position", "center"},
      {"1-3,5,paper=A4", "page-ranges", "1-3,5"},
      {"7", "page-ranges", "7"},
  };
  for (const auto& c : cases) {
    const auto job = ok(c.settings);
    const std::string* value = job.find(c.option);
    // This must be an ASSERT: the next line dereferences the pointer.
    ASSERT_NE(value, nullptr) << c.settings << " sets no " << c.option;
    EXPECT_EQ(*value, c.value) << c.settings;
  }
}

TEST(PrintSettings, CopiesComeFromTheRepeatElement) {
  EXPECT_EQ(ok("paper=A4,3x").copies, 3);
  EXPECT_EQ(ok("").copies, 1);
  EXPECT_EQ(ok("").options, Options{});
  // An empty paper or tray keeps the printer's own.
  EXPECT_EQ(ok("paper=").find("media"), nullptr);
  EXPECT_EQ(ok("bin=").options, Options{});
  // A later element wins over an earlier one of the same option.
  EXPECT_EQ(*ok("noscale,fit").find("print-scaling"), "fit");
}

TEST(PrintSettings, RefusesWhatItCannotHonour) {
  // 0 and 10000 lie just outside the accepted 1 to 9999 copies. A space or quote inside a paper or
  // tray name is refused, so a value cannot carry a second option such as job-sheets.
  for (const char* bad : {"0x", "10000x", "paper=A4 job-sheets=secret", "paper=A4\"", "bin=Tray 1",
                          "staple", "1-", "a-b", "x3"})
    EXPECT_TRUE(std::holds_alternative<std::string>(cups_options_from_settings(bad))) << bad;
  EXPECT_EQ(std::get<std::string>(cups_options_from_settings("paper=A4,staple")), "unknown print setting \"staple\"");
}

TEST(LpArguments, AreOneVectorWithTheFileLast) {
  const auto job = ok("paper=A4,simplex,2x");
  // Each option is an element of its own, so no shell quoting is involved. The "--" ends the
  // options, and what follows is read as a file name.
  EXPECT_EQ(pw::services::lp_arguments(std::string("Kitchen"), "/tmp/p.pdf", job),
            (std::vector<std::string>{"lp", "-d", "Kitchen", "-n", "2", "-o", "media=A4", "-o", "sides=one-sided", "--",
                                      "/tmp/p.pdf"}));
  // With no printer there is no "-d", which leaves the choice to lp; the copy count is passed even
  // when it is 1.
  EXPECT_EQ(pw::services::lp_arguments(std::nullopt, "/tmp/p.pdf", CupsJobOptions{}),
            (std::vector<std::string>{"lp", "-n", "1", "--", "/tmp/p.pdf"}));
}

}  // namespace
