/*
 * Parses the comma-separated settings text into a copy count and a list of CUPS options, or a
 * message about the first element it cannot accept. Keywords are matched in lower case, while
 * messages and tray names keep the spelling they came in. Page ranges are gathered across the
 * whole text and stored once after the loop, because CupsJobOptions::set replaces a value instead
 * of adding to it. Free text reaches an option only after plain_value has accepted it.
 */
#include "services/printer/print_settings.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace pw::services {

namespace {

bool all_digits(std::string_view s) {
  // all_of is true for an empty range, so without the empty test "2-" and "-7" would pass as page
  // ranges. The lambda takes unsigned char because isdigit is undefined for negative values.
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// "3" or "2-7"
bool is_page_range(std::string_view s) {
  // Splits at the first dash, so "2-7-9" leaves "7-9" as the second half, which is not all digits
  // and fails.
  const auto dash = s.find('-');
  if (dash == std::string_view::npos) return all_digits(s);
  return all_digits(s.substr(0, dash)) && all_digits(s.substr(dash + 1));
}

// Values travel inside one "-o name=value" argument, where blanks, quotes and
// "=" would start further options; only plain names are let through.
bool plain_value(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '-' || c == '.';
  });
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The usual paper names, spelt as CUPS knows them; other names go as given.
std::string cups_media(std::string_view paper) {
  static constexpr std::array<std::string_view, 12> kNames = {
      "A2", "A3", "A4", "A5", "A6", "B4", "B5", "Letter", "Legal", "Tabloid", "Statement", "Executive"};
  // Both sides are lowered for the comparison but the table's spelling is returned: "a4" gives
  // "A4" and "LETTER" gives "Letter".
  const std::string wanted = lower(paper);
  for (auto name : kNames)
    if (lower(name) == wanted) return std::string(name);
  return std::string(paper);
}

}  // namespace

// A replaced option keeps its first place in the list; a new one goes to the end.
void CupsJobOptions::set(const std::string& name, const std::string& value) {
  for (auto& [n, v] : options)
    if (n == name) {
      v = value;
      return;
    }
  options.emplace_back(name, value);
}

// The pointer leads into the options vector, so a later set that adds an element can leave it
// dangling.
const std::string* CupsJobOptions::find(const std::string& name) const {
  for (const auto& [n, v] : options)
    if (n == name) return &v;
  return nullptr;
}

std::variant<CupsJobOptions, std::string> cups_options_from_settings(std::string_view settings) {
  CupsJobOptions job;
  std::string ranges;
  std::size_t start = 0;
  // The bound includes size() so that the end is reached by one rule: "fit," is four long, gives
  // "fit", then an empty element at 4 that is skipped, and start becomes 5. An empty text yields
  // one empty element and so a job with the defaults.
  while (start <= settings.size()) {
    const auto comma = settings.find(',', start);
    const std::string_view element =
        settings.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    start = comma == std::string_view::npos ? settings.size() + 1 : comma + 1;
    if (element.empty()) continue;

    const std::string word = lower(element);
    // A bare number is a page and a number with "x" a copy count. "2-7,color,9" collects the
    // ranges "2-7,9".
    if (is_page_range(element)) {
      if (!ranges.empty()) ranges += ',';
      ranges += element;
    } else if (word.rfind("paper=", 0) == 0) {
      // lower changes bytes one for one, so the prefix length found in word also fits element,
      // which still has the original case.
      const auto paper = element.substr(6);
      if (paper.empty()) continue;  // the printer's own default paper
      if (!plain_value(paper)) return "invalid paper name \"" + std::string(paper) + "\"";
      job.set("media", cups_media(paper));
    } else if (word.rfind("bin=", 0) == 0) {
      const auto tray = element.substr(4);
      if (tray.empty()) continue;  // the printer's own tray
      if (!plain_value(tray)) return "invalid tray name \"" + std::string(tray) + "\"";
      // IPP queues read media-source, driver (PPD) queues InputSlot.
      job.set("media-source", std::string(tray));
      job.set("InputSlot", std::string(tray));
    } else if (word == "simplex") {
      job.set("sides", "one-sided");
    } else if (word == "duplex" || word == "duplexlong") {
      job.set("sides", "two-sided-long-edge");
    } else if (word == "duplexshort") {
      job.set("sides", "two-sided-short-edge");
    } else if (word == "noscale") {
      // The two scaling options are set together by each scaling word, so "fit,noscale" ends with
      // none and false and no trace of the earlier word.
      job.set("print-scaling", "none");
      job.set("fit-to-page", "false");
    } else if (word == "fit") {
      job.set("print-scaling", "fit");
      job.set("fit-to-page", "true");
    } else if (word == "shrink") {
      job.set("print-scaling", "auto-fit");
      job.set("fit-to-page", "false");
    } else if (word == "portrait") {
      job.set("orientation-requested", "3");
    } else if (word == "landscape") {
      job.set("orientation-requested", "4");
    } else if (word == "color") {
      job.set("print-color-mode", "color");
    } else if (word == "monochrome") {
      job.set("print-color-mode", "monochrome");
    } else if (word == "collate") {
      job.set("collate", "true");
    } else if (word == "nocollate") {
      job.set("collate", "false");
    } else if (word == "odd" || word == "even") {
      job.set("page-set", word);
    } else if (word == "center") {
      job.set("position", "center");
    } else if (word.size() >= 2 && word.back() == 'x' && all_digits(std::string_view(word).substr(0, word.size() - 1))) {
      const std::string digits = word.substr(0, word.size() - 1);
      // The length is tested first, which keeps stoi within the range of int. "12x" gives the
      // digits "12" and 12 copies; "0x" and "10000x" are refused.
      if (digits.size() > 4 || std::stoi(digits) < 1)
        return "the number of copies must be between 1 and 9999, not " + digits;
      job.copies = std::stoi(digits);
    } else {
      return "unknown print setting \"" + std::string(element) + "\"";
    }
  }
  if (!ranges.empty()) job.set("page-ranges", ranges);
  return job;
}

}  // namespace pw::services
