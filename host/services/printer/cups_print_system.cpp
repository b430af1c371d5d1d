/*
 * Prints and queries printers by running the CUPS command-line programs and reading their text
 * output. Each CupsPrintSystem method builds an argument list, runs it under the time limit, and
 * either parses the output or turns the failure into a message through explain_failure. That
 * function may run one more program to ask whether the scheduler is alive, so a failed call can
 * take longer than the limit. The parsers keep no state and skip lines they do not recognise.
 */
#include "services/printer/cups_print_system.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>

#include "services/printer/cups_program.hpp"

namespace pw::services {

namespace {

// Callers compare an explanation with this text to recognise a stopped scheduler, so the same
// constant must be used wherever that state is reported.
const char* const kCupsNotRunning = "CUPS is not running: the print scheduler does not answer";

std::string trim(std::string s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

bool succeeded(const process::ChildOutcome& r) { return r.exited_with(0); }
// Neither started nor stopped at its limit: the program ran and answered.
bool answered(const process::ChildOutcome& r) {
  return r.end != process::ChildOutcome::End::NotStarted && r.end != process::ChildOutcome::End::TimedOut;
}

}  // namespace

std::vector<PrinterInfo> parse_lpstat_printers(const std::string& text) {
  std::vector<PrinterInfo> printers;
  // Read from the whole text first, so the default is marked wherever its line stands among the
  // printers.
  std::optional<std::string> fallback_default = parse_lpstat_default(text);
  for (const auto& line : lines_of(text)) {
    if (line.rfind("printer ", 0) != 0) continue;
    // Skips the 8 characters of "printer ". From "printer kot now printing kot-12." the name is
    // "kot" and the verb "now", which gives "printing"; "is" falls through to "idle".
    std::istringstream words(line.substr(8));
    PrinterInfo p;
    std::string verb;
    words >> p.name >> verb;
    if (p.name.empty()) continue;
    if (verb == "disabled") p.state = "stopped";
    else if (verb == "now") p.state = "printing";
    else p.state = "idle";
    p.is_default = fallback_default && *fallback_default == p.name;
    printers.push_back(std::move(p));
  }
  return printers;
}

std::optional<std::string> parse_lpstat_default(const std::string& text) {
  static const std::string kPrefix = "system default destination: ";
  for (const auto& line : lines_of(text))
    if (line.rfind(kPrefix, 0) == 0) {
      // A prefix with no name after it is passed over, and the search goes on to the next line.
      std::string name = trim(line.substr(kPrefix.size()));
      if (!name.empty()) return name;
    }
  return std::nullopt;
}

std::vector<PrintJobInfo> parse_lpstat_jobs(const std::string& text) {
  std::vector<PrintJobInfo> jobs;
  for (const auto& line : lines_of(text)) {
    // An indented line carries details of the job above it and does not start a new one.
    if (line.empty() || line[0] == ' ' || line[0] == '\t') continue;
    std::istringstream words(line);
    PrintJobInfo job;
    std::string size;
    words >> job.id >> job.user >> size;
    // The last dash splits the id, since printer names may hold dashes: "front-desk-42" belongs to
    // "front-desk". An id with no dash or with nothing before it is skipped.
    const auto dash = job.id.rfind('-');
    if (dash == std::string::npos || dash == 0 || size.empty()) continue;
    job.printer = job.id.substr(0, dash);
    try {
      // std::stoll throws for text that is not a number and for one too large; such a line is
      // dropped and the others are kept.
      job.size = std::stoll(size);
    } catch (...) {
      continue;
    }
    std::string rest;
    std::getline(words, rest);
    job.submitted = trim(rest);
    jobs.push_back(std::move(job));
  }
  return jobs;
}

std::vector<PrinterOption> parse_lpoptions(const std::string& text) {
  // "PageSize/Page Size: Letter *A4 Legal", the default marked with "*".
  std::vector<PrinterOption> options;
  for (const auto& line : lines_of(text)) {
    const auto colon = line.find(": ");
    if (colon == std::string::npos || colon == 0) continue;
    const std::string head = line.substr(0, colon);
    PrinterOption option;
    const auto slash = head.find('/');
    // For "PageSize/Page Size" the name is "PageSize" and the label "Page Size". Without a slash
    // substr takes the whole head, and the name serves as the label too.
    option.name = head.substr(0, slash);
    option.label = slash == std::string::npos ? option.name : head.substr(slash + 1);
    std::istringstream words(line.substr(colon + 2));
    std::string choice;
    while (words >> choice) {
      // The mark is removed before the choice is stored, so "*A4" is listed as "A4" and is also
      // the default. A lone "*" stays an ordinary choice.
      if (choice.size() > 1 && choice[0] == '*') {
        choice.erase(0, 1);
        option.default_choice = choice;
      }
      option.choices.push_back(choice);
    }
    if (!option.name.empty()) options.push_back(std::move(option));
  }
  return options;
}

std::vector<std::string> lp_arguments(const std::optional<std::string>& printer, const std::filesystem::path& pdf,
                                      const CupsJobOptions& options) {
  std::vector<std::string> argv{"lp"};
  if (printer) {
    argv.push_back("-d");
    argv.push_back(*printer);
  }
  argv.push_back("-n");
  argv.push_back(std::to_string(options.copies));
  for (const auto& [name, value] : options.options) {
    argv.push_back("-o");
    argv.push_back(name + "=" + value);
  }
  // Ends the options, so a file name that begins with a dash is still read as a file.
  argv.push_back("--");
  argv.push_back(pdf.string());
  return argv;
}

bool CupsPrintSystem::scheduler_running() {
  // A shorter limit given to the constructor also shortens this check. The wording matters as well
  // as the exit code: "scheduler is not running" does not contain the text looked for.
  const auto r = run_cups_program({"lpstat", "-r"}, std::min(limit_, kCupsProbeLimit));
  return succeeded(r) && contains(r.out, "scheduler is running");
}

// The order decides the message: a program that did not start or ran out of time is explained
// without asking the scheduler. Otherwise a stopped scheduler comes before the program's own error
// text, and the exit code is used only when that text is empty.
std::string CupsPrintSystem::explain_failure(const process::ChildOutcome& r, const std::string& program) {
  if (r.end == process::ChildOutcome::End::NotStarted) {
    if (r.error == ENOENT) return "CUPS is not installed: the " + program + " program was not found";
    return "could not start " + program + ": " + std::strerror(r.error);
  }
  if (r.end == process::ChildOutcome::End::TimedOut)
    return "CUPS is not answering: the print scheduler did not answer within " +
           std::to_string((limit_.count() + 999) / 1000) + " s";
  if (!scheduler_running()) return kCupsNotRunning;
  const std::string err = trim(r.err);
  if (!err.empty()) return err;
  // -1 when it did not exit by itself.
  return program + " failed with exit code " + std::to_string(r.end == process::ChildOutcome::End::Exited ? r.code : -1);
}

// Returns nothing on success and the reason otherwise. Texts about a missing default or an unknown
// printer are looked for only once the program has answered and the scheduler is known to run.
std::optional<std::string> CupsPrintSystem::submit(const std::optional<std::string>& printer,
                                                   const std::filesystem::path& pdf, const CupsJobOptions& options) {
  const auto r = run_cups_program(lp_arguments(printer, pdf, options), limit_);
  if (succeeded(r)) return std::nullopt;
  std::string why = explain_failure(r, "lp");
  if (!answered(r) || why == kCupsNotRunning) return why;
  if (!printer && contains(r.err, "default destination"))
    return kNoDefaultPrinter;
  if (printer && contains(r.err, "does not exist")) return no_such_printer(*printer);
  return why;
}

OrError<std::vector<PrinterInfo>> CupsPrintSystem::printers() {
  const auto r = run_cups_program({"lpstat", "-p", "-d"}, limit_);
  if (!answered(r)) return explain_failure(r, "lpstat");
  auto list = parse_lpstat_printers(r.out);
  // Printers that were read are returned even if lpstat ended with an error. With none read,
  // having no destinations at all is an empty list, not a failure.
  if (!succeeded(r) && list.empty()) {
    if (contains(r.err, "No destinations added")) return std::vector<PrinterInfo>{};
    return explain_failure(r, "lpstat");
  }
  return list;
}

OrError<std::optional<std::string>> CupsPrintSystem::default_printer() {
  const auto r = run_cups_program({"lpstat", "-d"}, limit_);
  if (!succeeded(r)) return explain_failure(r, "lpstat");
  auto name = parse_lpstat_default(r.out);
  // lpstat answers "no system default destination" also when no scheduler
  // runs to ask.
  if (!name && !scheduler_running()) return std::string(kCupsNotRunning);
  return name;
}

OrError<std::vector<PrintJobInfo>> CupsPrintSystem::jobs(const std::optional<std::string>& printer) {
  std::vector<std::string> argv{"lpstat", "-o"};
  if (printer) argv.push_back(*printer);
  const auto r = run_cups_program(argv, limit_);
  if (!answered(r)) return explain_failure(r, "lpstat");
  if (!succeeded(r)) {
    std::string why = explain_failure(r, "lpstat");
    // The scheduler is ruled out first, so a stopped one is not reported as an unknown printer.
    if (why != kCupsNotRunning && printer && contains(r.err, "Invalid destination")) return no_such_printer(*printer);
    return why;
  }
  return parse_lpstat_jobs(r.out);
}

OrError<std::vector<PrinterOption>> CupsPrintSystem::options(const std::string& printer) {
  const auto r = run_cups_program({"lpoptions", "-p", printer, "-l"}, limit_);
  if (!answered(r)) return explain_failure(r, "lpoptions");
  // lpoptions may report a printer it cannot read on its error output alone.
  if (!succeeded(r) || (trim(r.out).empty() && !trim(r.err).empty())) return explain_failure(r, "lpoptions");
  return parse_lpoptions(r.out);
}

}  // namespace pw::services
