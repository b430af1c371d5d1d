#pragma once
// What the printer service needs of the system's printing: submit a PDF to a
// queue, and tell the queues, the default one and the waiting jobs.

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "services/printer/print_settings.hpp"

namespace pw::services {

// Refusals that the service and the CUPS layer both give, in the same words.
inline std::string no_such_printer(const std::string& name) { return "The printer \"" + name + "\" does not exist"; }
inline constexpr const char* kNoDefaultPrinter =
    "No default printer is set: choose a printer, or set a default printer in the system's printer settings";

struct PrinterInfo {
  std::string name;
  std::string state;  // "idle", "printing" or "stopped"
  bool is_default = false;
};

struct PrintJobInfo {
  std::string id;  // "PDF-12"
  std::string printer;
  std::string user;
  long long size = 0;
  std::string submitted;
};

// One setting a queue's driver offers, as lpoptions -l lists it.
struct PrinterOption {
  std::string name;   // "PageSize"
  std::string label;  // "Page Size"
  std::vector<std::string> choices;
  std::string default_choice;  // empty when the driver marks none
};

template <typename T>
using OrError = std::variant<T, std::string>;

class PrintSystem {
 public:
  virtual ~PrintSystem() = default;
  // Submits the file and answers once the print system has accepted it;
  // nothing on success, the rejection text otherwise. No printer means the
  // default one.
  virtual std::optional<std::string> submit(const std::optional<std::string>& printer,
                                            const std::filesystem::path& pdf, const CupsJobOptions& options) = 0;
  virtual OrError<std::vector<PrinterInfo>> printers() = 0;
  virtual OrError<std::optional<std::string>> default_printer() = 0;
  virtual OrError<std::vector<PrintJobInfo>> jobs(const std::optional<std::string>& printer) = 0;
  virtual OrError<std::vector<PrinterOption>> options(const std::string& printer) = 0;
};

}  // namespace pw::services
