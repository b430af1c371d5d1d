#pragma once
// The "sql" platform service: company database files in the configuration
// folder. One connection per file and one worker per connection, so the
// statements for a file run one after another in arrival order, and a
// "BEGIN", an INSERT and a "COMMIT" sent as three calls form one transaction.
// "batch" runs a list of statements as one transaction within one call.
// "backup" copies a company file, whole and checked, to a path outside the
// configuration folder.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "bridge/service.hpp"
#include "bridge/worker_pool.hpp"
#include "services/sql/sql_settings.hpp"

namespace pw::services::sql {

class SqlService final : public bridge::Service {
 public:
  explicit SqlService(std::filesystem::path folder, SqlSettings settings = {});
  ~SqlService() override;

  std::string name() const override { return "sql"; }
  bool handle(const std::string& command, bridge::Call call, const bridge::Scopes& scopes,
              bridge::Responder respond) override;
  // Rolls back a transaction that the gone page opened and left open, so
  // later writes are not swallowed by it.
  void page_gone(std::uint64_t page_id) override;

 private:
  struct Connection;
  enum class Kind { Execute, Select, Batch };

  void load(const bridge::Call& call, bridge::Responder respond);
  void run(Kind kind, bridge::Call call, bridge::Responder respond);
  void close(const bridge::Call& call, bridge::Responder respond);
  void backup(const bridge::Call& call, const bridge::Scopes& scopes, bridge::Responder respond);

  std::filesystem::path folder_;
  const SqlSettings settings_;
  std::mutex mutex_;
  // Keyed by connection string. Tasks are posted to a connection's worker
  // only while holding `mutex_` and while the connection is in this map.
  std::map<std::string, std::shared_ptr<Connection>> connections_;
  // Connections are destroyed here, never on their own worker (whose
  // thread the destruction joins).
  bridge::SerialWorker retired_;
  // Backups read their own snapshot of the file, so they run beside the
  // connection's queue, never in it. Declared last: joined first.
  bridge::SerialWorker backups_;
};

}  // namespace pw::services::sql
