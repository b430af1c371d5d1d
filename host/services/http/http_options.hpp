#pragma once
// The HTTP client's limits. The defaults are the application's; tests make
// the time-outs short.

#include <chrono>
#include <cstddef>

namespace pw::services::http {

struct HttpOptions {
  // Giving up on a server that does not accept the connection.
  std::chrono::milliseconds connect_timeout{20000};
  // Giving up on a transfer that receives nothing for this long while it is
  // not paused (a paused transfer waits for its reader, not for the server).
  std::chrono::milliseconds stall_timeout{30000};
  // Body bytes held for the reader; above this the transfer pauses.
  std::size_t buffer_limit = 4u << 20;
  // Body bytes handed out by one read.
  std::size_t read_limit = 1u << 20;
  int max_redirects = 10;
};

}  // namespace pw::services::http
