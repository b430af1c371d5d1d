#pragma once
// Calls the SQL service and waits for its answer, the way the bridge would.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>

#include <gtest/gtest.h>

#include "services/sql/sql_service.hpp"

namespace pw::services::sql::testing {

using bridge::Json;

// A fresh folder (not yet created: the service must create it).
inline std::filesystem::path fresh_folder() {
  auto base = std::filesystem::temp_directory_path() /
              ("pw-sql-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "-" +
               std::to_string(std::rand()));
  return base / "config" / "in.platewise.desk";
}

inline std::future<bridge::Reply> send(SqlService& service, const std::string& command, Json args,
                                       std::uint64_t page = 1) {
  auto promise = std::make_shared<std::promise<bridge::Reply>>();
  auto future = promise->get_future();
  bridge::Call call;
  call.command = "plugin:sql|" + command;
  call.args = std::move(args);
  call.page_id = page;
  const bool known = service.handle(command, std::move(call), bridge::Scopes{},
                                    [promise](bridge::Reply reply) { promise->set_value(std::move(reply)); });
  if (!known) promise->set_value(bridge::reject("unknown command " + command));
  return future;
}

inline bridge::Reply call(SqlService& service, const std::string& command, Json args, std::uint64_t page = 1) {
  return send(service, command, std::move(args), page).get();
}

// The JSON answer, failing the test on a rejection.
inline Json ok(const bridge::Reply& reply) {
  if (auto* r = std::get_if<bridge::Rejection>(&reply)) {
    ADD_FAILURE() << "rejected: " << r->message;
    return nullptr;
  }
  return std::get<Json>(reply);
}

// The rejection text, or "" when the call was answered.
inline std::string error(const bridge::Reply& reply) {
  auto* r = std::get_if<bridge::Rejection>(&reply);
  return r ? r->message : "";
}

}  // namespace pw::services::sql::testing
