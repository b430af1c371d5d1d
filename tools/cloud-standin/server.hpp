#pragma once
// The stand-in's HTTP server: the registry's functions, the document store's
// REST subset, static downloads and, when enabled, the test switches.

#include "origin_policy.hpp"
#include "registry_tables.hpp"
#include "test_switches.hpp"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace standin {

struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 47810;  // 0 picks a free port
  std::filesystem::path data;
  std::optional<std::filesystem::path> templates;  // served under /downloads/print/
  std::optional<std::filesystem::path> installer;  // served under /downloads/installer/
  std::vector<std::string> allowed_origins{kApplicationOrigin};
  bool test_switches = false;
  // Told the port once bound; by default "listening on http://HOST:PORT" goes to stdout.
  std::function<void(int)> on_listening;
};

class CloudServer {
 public:
  CloudServer(ServerOptions options, Json data, TestSwitches& switches);
  CloudServer(const CloudServer&) = delete;
  CloudServer& operator=(const CloudServer&) = delete;

  // Serves until `shutdown`; an error text when the port cannot be bound.
  std::string run();
  void shutdown();

 private:
  void install_routes();
  bool admin_allowed(const httplib::Request& req, httplib::Response& res) const;
  void refuse_for(std::chrono::milliseconds duration);
  // Runs `change` on the records under the lock and writes the file after a
  // successful change.
  template <typename Change>
  void with_data(httplib::Response& res, bool writes, Change change);

  ServerOptions options_;
  TestSwitches& switches_;
  OriginPolicy origins_;
  httplib::Server server_;
  std::mutex data_mutex_;
  Json data_;

  std::mutex state_mutex_;
  std::condition_variable state_changed_;
  bool stopping_ = false;
  // When a refusal asked for ends; measured from the request, not from when
  // the last connection closed.
  std::optional<std::chrono::steady_clock::time_point> refuse_until_;
  int bound_port_ = 0;
};

}  // namespace standin
