/*
 * Maps the commands of the `http` service onto its TransferLoop. A fetch passes read_request and
 * then allowed_url, and what passes both goes to start, whose result is answered at once. The
 * other commands name a transfer by rid and hand the loop the responder and the page id.
 */
#include "services/http/http_service.hpp"

#include <optional>

#include "services/http/request.hpp"
#include "services/http/transfer_loop.hpp"

namespace pw::services::http {

namespace {

std::optional<std::uint64_t> rid_of(const bridge::Json& args) {
  const auto it = args.find("rid");
  // A negative rid is refused before the unsigned conversion, which would turn -1 into
  // 18446744073709551615.
  if (it == args.end() || !it->is_number_integer() || it->get<std::int64_t>() < 0) return std::nullopt;
  return it->get<std::uint64_t>();
}

}  // namespace

HttpService::HttpService(HttpOptions options) : loop_(std::make_unique<TransferLoop>(options)) {}

// Defined here, where TransferLoop is complete: the header only declares it, and unique_ptr cannot
// delete an incomplete type.
HttpService::~HttpService() = default;

bool HttpService::handle(const std::string& command, bridge::Call call, const bridge::Scopes& scopes,
                         bridge::Responder respond) {
  if (command == "fetch") {
    auto request = read_request(call.args.value("clientConfig", bridge::Json()));
    if (auto* refusal = std::get_if<std::string>(&request)) {
      respond(bridge::reject(*refusal));
      return true;
    }
    auto& r = std::get<Request>(request);
    auto url = allowed_url(r.url, scopes);
    if (auto* refusal = std::get_if<bridge::Rejection>(&url)) {
      respond(*refusal);
      return true;
    }
    r.url = std::get<std::string>(std::move(url));
    respond(bridge::Json(loop_->start(std::move(r), scopes, call.page_id)));
    return true;
  }
  // False leaves respond uncalled. These names and the chain below must agree, since its last
  // branch cancels for whatever name is left.
  if (command != "fetch_send" && command != "fetch_read_body" && command != "fetch_cancel" &&
      command != "fetch_cancel_body")
    return false;
  const auto rid = rid_of(call.args);
  if (!rid) {
    respond(bridge::reject(command + " needs rid, the id of the request"));
    return true;
  }
  if (command == "fetch_send") loop_->send(*rid, call.page_id, std::move(respond));
  else if (command == "fetch_read_body") loop_->read(*rid, call.page_id, std::move(respond));
  else loop_->cancel(*rid, call.page_id, std::move(respond));
  return true;
}

void HttpService::page_gone(std::uint64_t page_id) { loop_->page_gone(page_id); }

}  // namespace pw::services::http
