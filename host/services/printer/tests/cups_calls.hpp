#pragma once
// Every call of CupsPrintSystem by name, for tests that check how all of
// them fail the same way.

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "services/printer/cups_print_system.hpp"

namespace pw::services::testing {

using CupsCall = std::function<std::string(CupsPrintSystem&)>;

// Each call answers its rejection text, or an empty text when it succeeded.
inline std::vector<std::pair<const char*, CupsCall>> every_cups_call(const std::filesystem::path& pdf) {
  auto text = [](const auto& answer) {
    return std::holds_alternative<std::string>(answer) ? std::get<std::string>(answer) : std::string();
  };
  return {
      {"submit", [pdf](CupsPrintSystem& c) { return c.submit(std::string("PDF"), pdf, CupsJobOptions{}).value_or(""); }},
      {"submit to the default", [pdf](CupsPrintSystem& c) { return c.submit(std::nullopt, pdf, CupsJobOptions{}).value_or(""); }},
      {"printers", [text](CupsPrintSystem& c) { return text(c.printers()); }},
      {"default_printer", [text](CupsPrintSystem& c) { return text(c.default_printer()); }},
      {"jobs", [text](CupsPrintSystem& c) { return text(c.jobs(std::nullopt)); }},
      {"jobs of a printer", [text](CupsPrintSystem& c) { return text(c.jobs(std::string("PDF"))); }},
      {"options", [text](CupsPrintSystem& c) { return text(c.options("PDF")); }},
  };
}

}  // namespace pw::services::testing
