#pragma once
// The HTTP client's transfers, all driven by one thread of their own through
// one libcurl multi handle. Every other thread only posts tasks to it, so a
// transfer's state is touched by that thread alone and needs no lock.
//
// A transfer begins at `start`. Its head (status, final address, headers)
// answers `send` once the last response of its redirect chain has arrived;
// redirects are followed here, one hop at a time, each hop checked against
// the call's scopes. Body bytes collect in a bounded buffer: when it is full
// the transfer pauses until the reader has taken some, so a large body never
// sits in memory whole. Each `read` answers what has arrived (at most
// `read_limit` bytes) followed by the flag byte 0, or the single byte 1 once
// the body has ended; a transfer that failed answers its failure. Every
// transfer ends exactly once: read to its end, cancelled, failed and read, or
// dropped with its page.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "bridge/call.hpp"
#include "bridge/scope.hpp"
#include "services/http/http_options.hpp"
#include "services/http/request.hpp"

namespace pw::services::http {

struct Transfer;

class TransferLoop {
 public:
  explicit TransferLoop(HttpOptions options);
  TransferLoop(const TransferLoop&) = delete;
  TransferLoop& operator=(const TransferLoop&) = delete;
  // Ends every transfer (waiting calls are refused) and joins the thread.
  ~TransferLoop();

  // Answers the new transfer's id at once; the connection is made on the loop.
  std::uint64_t start(Request request, bridge::Scopes scopes, std::uint64_t page_id);
  void send(std::uint64_t id, std::uint64_t page_id, bridge::Responder respond);
  void read(std::uint64_t id, std::uint64_t page_id, bridge::Responder respond);
  // Ends the transfer; an unknown or finished one is no error.
  void cancel(std::uint64_t id, std::uint64_t page_id, bridge::Responder respond);
  void page_gone(std::uint64_t page_id);

 private:
  friend struct Transfer;
  void post(std::function<void()> task);
  void run();
  void begin(Transfer& t);
  void finished(Transfer& t, int curl_result);
  void follow_redirect(Transfer& t);
  void fail(Transfer& t, std::string message);
  void answer_head(Transfer& t);
  void answer_read(Transfer& t);
  void resume_if_room(Transfer& t);
  void check_stalls();
  void end(std::uint64_t id, const std::string& why);
  void drop_finished();
  Transfer* find(std::uint64_t id, std::uint64_t page_id);

  const HttpOptions options_;
  void* multi_ = nullptr;  // CURLM*, used by the loop thread (and curl_multi_wakeup)

  std::mutex tasks_mutex_;
  std::vector<std::function<void()>> tasks_;
  bool stopping_ = false;
  std::uint64_t next_id_ = 1;  // guarded by tasks_mutex_

  // Loop thread only.
  std::map<std::uint64_t, std::unique_ptr<Transfer>> transfers_;

  // Declared last: started once everything above exists, joined first.
  std::thread thread_;
};

}  // namespace pw::services::http
