#pragma once
// The `http` service: the interface's HTTP client. `fetch` checks the
// request and starts it, `fetch_send` answers the response's head,
// `fetch_read_body` hands the body over piece by piece, and `fetch_cancel`
// or `fetch_cancel_body` end a transfer early. The transfers themselves run
// on the service's own thread (see transfer_loop.hpp).

#include <memory>
#include <string>

#include "bridge/service.hpp"
#include "services/http/http_options.hpp"

namespace pw::services::http {

class TransferLoop;

class HttpService final : public bridge::Service {
 public:
  explicit HttpService(HttpOptions options = {});
  ~HttpService() override;

  std::string name() const override { return "http"; }
  bool handle(const std::string& command, bridge::Call call, const bridge::Scopes& scopes,
              bridge::Responder respond) override;
  void page_gone(std::uint64_t page_id) override;

 private:
  std::unique_ptr<TransferLoop> loop_;
};

}  // namespace pw::services::http
