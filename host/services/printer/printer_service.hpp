#pragma once
// The PDF printer service: a PDF given as Base64 or as a file goes to a
// printer (the default one when none is named) with the print-settings text
// turned into job options; the queues, the default printer, a queue's
// settings and the waiting jobs can be asked for. Printing runs on the
// service's own workers.

#include <filesystem>
#include <memory>

#include "bridge/service.hpp"
#include "bridge/worker_pool.hpp"
#include "services/printer/print_system.hpp"

namespace pw::services {

class PrinterService final : public bridge::Service {
 public:
  // `temp` is where a PDF sent as data waits, in a private file, until the
  // print system has taken it.
  PrinterService(std::shared_ptr<PrintSystem> system, std::filesystem::path temp, unsigned workers = 2);
  std::string name() const override { return "printer"; }
  bool handle(const std::string& command, bridge::Call call, const bridge::Scopes& scopes,
              bridge::Responder respond) override;

 private:
  bridge::Reply print_data(const bridge::Json& payload);
  bridge::Reply print_path(const bridge::Json& payload);
  bridge::Reply capabilities(const bridge::Json& payload);
  bridge::Reply answer(const std::string& command, const bridge::Json& payload);

  std::shared_ptr<PrintSystem> system_;
  std::filesystem::path temp_;
  std::unique_ptr<bridge::WorkerPool> workers_;  // last: joined first
};

}  // namespace pw::services
