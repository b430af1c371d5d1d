/*
 * Fills a process::ChildRequest from the argument vector, a copy of this process's environment
 * with its locale replaced, and the time limit, then returns run_child's outcome unchanged.
 */
#include "services/printer/cups_program.hpp"

#include <cerrno>

extern char** environ;

namespace pw::services {

namespace {

std::vector<std::string> c_locale_environment() {
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e) {
    std::string entry(*e);
    // LC_ALL=C, added below, outranks the other LC_ variables, so an entry such as LC_TIME=de_DE
    // can stay.
    if (entry.rfind("LC_ALL=", 0) == 0 || entry.rfind("LANG=", 0) == 0 || entry.rfind("LANGUAGE=", 0) == 0) continue;
    env.push_back(std::move(entry));
  }
  env.emplace_back("LC_ALL=C");
  return env;
}

}  // namespace

process::ChildOutcome run_cups_program(const std::vector<std::string>& argv, std::chrono::milliseconds limit) {
  // front() and begin() + 1 below need at least one element.
  if (argv.empty()) {
    process::ChildOutcome none;
    none.error = EINVAL;
    return none;
  }
  process::ChildRequest request;
  request.program = argv.front();
  request.args.assign(argv.begin() + 1, argv.end());
  request.search_path = true;
  request.env = c_locale_environment();
  request.time_limit = limit;
  return process::run_child(request);
}

}  // namespace pw::services
