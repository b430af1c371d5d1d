/*
 * Drives HttpService through handle() against local servers and checks what comes back. call()
 * waits for the asynchronous answer and sorts it into an Answer; open() chains fetch and
 * fetch_send, and read_all() repeats fetch_read_body until the end flag or a refusal.
 * HttpServiceTest offers an httplib server with fixed routes, while tests that need cut-off,
 * stalled or missing answers start a RawServer. The rid from the head, together with the page id,
 * ties later reads and cancels to their transfer.
 */
#include "services/http/http_service.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <sstream>

#include "config/permission_set.hpp"
#include "test_servers.hpp"

namespace {

using namespace std::chrono_literals;
using pw::bridge::Bytes;
using pw::bridge::Json;
using pw::bridge::Reply;
using pw::bridge::Scopes;
using pw::services::http::HttpOptions;
using pw::services::http::HttpService;
using http_test::LocalServer;
using http_test::RawServer;

// The scopes the real permission set grants to the http commands.
Scopes granted() {
  // std::get throws if the check yields anything but Scopes, so a permission set that refuses
  // fetch fails the test at once.
  const auto set = pw::config::PermissionSet::resolved("main");
  return std::get<Scopes>(set.check("plugin:http|fetch", {"main", "platewise://localhost", true}));
}

// call() sets one of the three. An empty optional compares unequal to a value, so tests can
// compare a field directly without first checking that it is set.
struct Answer {
  std::optional<Json> json;
  std::optional<Bytes> bytes;
  std::optional<std::string> refusal;
};

Answer call(HttpService& s, const std::string& command, Json args, std::uint64_t page = 1,
            const Scopes& scopes = granted()) {
  pw::bridge::Call c;
  c.command = "plugin:http|" + command;
  c.args = std::move(args);
  c.page_id = page;
  // The promise is shared with the responder, so an answer that arrives after the wait below has
  // given up still finds a live promise to fill.
  auto promise = std::make_shared<std::promise<Reply>>();
  auto future = promise->get_future();
  EXPECT_TRUE(s.handle(command, std::move(c), scopes, [promise](Reply r) { promise->set_value(std::move(r)); }));
  // A missing answer becomes the refusal `(no answer)` after 20 seconds, so a hang shows up as a
  // readable mismatch instead of blocking the run.
  if (future.wait_for(20s) != std::future_status::ready) return {std::nullopt, std::nullopt, "(no answer)"};
  Reply r = future.get();
  Answer a;
  if (auto* j = std::get_if<Json>(&r)) a.json = *j;
  else if (auto* b = std::get_if<Bytes>(&r)) a.bytes = *b;
  else a.refusal = std::get<pw::bridge::Rejection>(r).message;
  return a;
}

Json get_config(const std::string& url) {
  return {{"clientConfig", {{"method", "GET"}, {"url", url}, {"headers", Json::array()}, {"data", nullptr}}}};
}

// fetch, then fetch_send: the head, or the refusal.
Answer open(HttpService& s, const std::string& url, std::uint64_t page = 1, const Scopes& scopes = granted()) {
  auto started = call(s, "fetch", get_config(url), page, scopes);
  // A refused fetch is returned as it is. The caller thus finds the refusal of either step in the
  // same field: a bad address fails in fetch, a bad redirect in fetch_send.
  if (!started.json) return started;
  return call(s, "fetch_send", {{"rid", *started.json}}, page);
}

// When `failure` is set, `bytes` still holds what was read before it.
struct Body {
  std::string bytes;
  std::optional<std::string> failure;
  int reads = 0;
};

// The last byte of a piece is a flag: 0 means read on, 1 means the end. A body of `hello` may come
// as `hello` plus 0 and then a lone 1; the flags are cut off, so `bytes` ends as `hello`.
Body read_all(HttpService& s, std::uint64_t rid, std::uint64_t page = 1) {
  Body body;
  for (;;) {
    auto piece = call(s, "fetch_read_body", {{"rid", rid}}, page);
    ++body.reads;
    if (piece.refusal) {
      body.failure = piece.refusal;
      return body;
    }
    EXPECT_TRUE(piece.bytes && !piece.bytes->empty());
    // EXPECT_TRUE records a failure but carries on, so this return is what keeps back() away from
    // an empty piece.
    if (!piece.bytes || piece.bytes->empty()) return body;
    const auto flag = piece.bytes->back();
    if (flag == 1) {
      EXPECT_EQ(piece.bytes->size(), 1u) << "the end block carries no data";
      return body;
    }
    EXPECT_EQ(flag, 0);
    body.bytes.append(piece.bytes->begin(), piece.bytes->end() - 1);
  }
}

std::string header(const Json& head, const std::string& name) {
  // The comparison is exact and the tests ask in lower case, though httplib writes
  // `Content-Length`: the head is expected to carry lowercase names.
  for (const auto& pair : head["headers"])
    if (pair[0] == name) return pair[1].get<std::string>();
  return "(none)";
}

// A content provider of `size` bytes written in 64 KiB pieces; `gone` is set
// when the client went away before the end.
void serve_bytes(httplib::Response& res, std::size_t size, std::shared_ptr<std::atomic<bool>> gone = nullptr) {
  // httplib calls the provider again with the remaining length until `size` bytes are written. For
  // 150000 bytes the writes are 65536, 65536 and 18928.
  res.set_content_provider(size, "application/octet-stream",
                           [gone](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                             // One static block serves all calls, as the body is the same letter
                             // throughout and the offset does not matter.
                             static const std::string block(64 * 1024, 'x');
                             const auto n = std::min(length, block.size());
                             if (!sink.write(block.data(), n)) {
                               if (gone) *gone = true;
                               return false;
                             }
                             (void)offset;
                             return true;
                           });
}

// VmHWM is the peak of resident memory, in KiB, and does not drop when memory is freed. stoul
// skips the blanks after the label and stops before the unit. The result is 0 where /proc has no
// such line.
std::size_t peak_memory_kib() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stoul(line.substr(6));
  return 0;
}

class HttpServiceTest : public ::testing::Test {
 protected:
  // The server is already listening here, as LocalServer starts it in its constructor; the routes
  // only have to be in place before the test sends its first request.
  void SetUp() override {
    auto& s = local.server;
    s.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("nothing here", "text/plain");
    });
    s.Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
    s.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hop"); });
    s.Get("/hop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok", 307); });
    s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
    s.Get("/to-forbidden", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/forbidden/x"); });
    s.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    s.Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
        // The offset counts the bytes written so far: 0, 5 and 10 each send a piece, and 15 ends
        // the body, which makes three pieces.
        if (offset < 3 * 5) sink.write("piece", 5);
        else sink.done();
        return true;
      });
    });
    s.Get("/headers", [](const httplib::Request& req, httplib::Response& res) {
      std::string seen;
      for (const auto& [name, value] : req.headers) seen += name + "=" + value + "\n";
      res.set_content(seen, "text/plain");
    });
    // The provider runs after this handler has returned, so it gets its own share of the
    // client_gone flag.
    s.Get("/bytes/(\\d+)", [this](const httplib::Request& req, httplib::Response& res) {
      serve_bytes(res, std::stoul(req.matches[1]), client_gone);
    });
  }

  LocalServer local;
  std::shared_ptr<std::atomic<bool>> client_gone = std::make_shared<std::atomic<bool>>(false);
};

TEST_F(HttpServiceTest, AnswersStatusReasonFinalAddressHeadersAndBody) {
  HttpService s;
  struct Case {
    std::string path;
    int status;
    std::string status_text;
    std::string final_path;
    std::string body;
  };
  for (const auto& c : std::vector<Case>{{"/ok", 200, "OK", "/ok", "hello"},
                                         {"/missing", 404, "Not Found", "/missing", "nothing here"},
                                         {"/empty", 204, "No Content", "/empty", ""},
                                         {"/redirect", 200, "OK", "/ok", "hello"},  // 302, then 307
                                         {"/chunked", 200, "OK", "/chunked", "piecepiecepiece"}}) {
    SCOPED_TRACE(c.path);
    auto head = open(s, local.url(c.path));
    ASSERT_TRUE(head.json) << head.refusal.value_or("");
    EXPECT_EQ((*head.json)["status"], c.status);
    EXPECT_EQ((*head.json)["statusText"], c.status_text);
    EXPECT_EQ((*head.json)["url"], local.url(c.final_path));
    auto body = read_all(s, (*head.json)["rid"].get<std::uint64_t>());
    // The message is evaluated only when the check fails, which is when `failure` is set, so the
    // dereference is valid.
    EXPECT_FALSE(body.failure) << *body.failure;
    EXPECT_EQ(body.bytes, c.body);
  }
  auto head = open(s, local.url("/ok"));
  EXPECT_EQ(header(*head.json, "content-length"), "5");
  EXPECT_EQ(header(*head.json, "content-type"), "text/plain");
  // The header stays in the head although the body read above arrives without its chunk framing.
  EXPECT_EQ(header(open(s, local.url("/chunked")).json.value(), "transfer-encoding"), "chunked");
}

TEST_F(HttpServiceTest, SendsTheCallersHeadersAndNoAcceptEncodingOfItsOwn) {
  HttpService s;
  auto config = get_config(local.url("/headers"));
  // Json::array is spelled out because plain braces around a pair of texts would build the object
  // {"X-Till": "7"}, and read_request wants a list of pairs.
  config["clientConfig"]["headers"] = Json::array({Json::array({"X-Till", "7"})});
  auto started = call(s, "fetch", config);
  auto head = call(s, "fetch_send", {{"rid", *started.json}});
  // The /headers route returns the request's headers as its body, so this text is what the server
  // received.
  auto seen = read_all(s, (*head.json)["rid"].get<std::uint64_t>()).bytes;
  EXPECT_NE(seen.find("X-Till=7"), std::string::npos) << seen;
  EXPECT_EQ(seen.find("Accept-Encoding"), std::string::npos) << seen;

  // A value that would start a header of its own is refused before any connection.
  config["clientConfig"]["headers"] = Json::array({Json::array({"X-Till", "7\r\nX-Other: 1"})});
  EXPECT_EQ(call(s, "fetch", config).refusal, "the value of header X-Till holds a line break");
}

TEST_F(HttpServiceTest, RefusesAddressesAndRedirectHopsOutsideTheScope) {
  HttpService s;
  Scopes no_forbidden = granted();
  // The slash matters: `/to-forbidden` does not contain `/forbidden`, so that first address passes
  // and only the hop to `/forbidden/x` is refused.
  no_forbidden.url_allowed = [](const std::string& url) { return url.find("/forbidden") == std::string::npos; };
  struct Case {
    std::string url;
    Scopes scopes;
    std::string refusal;
  };
  for (const auto& c : std::vector<Case>{
           {"file:///etc/passwd", granted(), "url not allowed on the configured scope: file:///etc/passwd"},
           {"ftp://127.0.0.1/x", granted(), "url not allowed on the configured scope: ftp://127.0.0.1/x"},
           {local.url("/forbidden/y"), no_forbidden, "url not allowed on the configured scope: " + local.url("/forbidden/y")},
           {local.url("/to-file"), granted(), "url not allowed on the configured scope: file:///etc/passwd"},
           {local.url("/to-forbidden"), no_forbidden,
            "url not allowed on the configured scope: " + local.url("/forbidden/x")},
           {local.url("/loop"), granted(), "too many redirects (more than 10)"},
           {"not an address", granted(), "not a valid address: not an address"}}) {
    SCOPED_TRACE(c.url);
    // The direct addresses are refused by fetch, the redirects only by fetch_send. For a hop
    // outside the scope the text names the hop, not the address that was asked for.
    EXPECT_EQ(open(s, c.url, 1, c.scopes).refusal, c.refusal);
  }
}

TEST(HttpService, TakesTheStandardReasonWhenTheServerGivesNone) {
  // The status line ends after the code. httplib would add a reason by itself, so the raw server
  // is needed.
  RawServer raw({{"HTTP/1.1 200\r\nContent-Length: 2\r\n\r\nok"}});
  HttpService s;
  auto head = open(s, raw.url());
  ASSERT_TRUE(head.json) << head.refusal.value_or("");
  EXPECT_EQ((*head.json)["statusText"], "OK");
  EXPECT_EQ(read_all(s, (*head.json)["rid"].get<std::uint64_t>()).bytes, "ok");
}

TEST(HttpService, FailsTheReadOfABodyCutShort) {
  // The head promises 1000 bytes, but the connection closes after 500.
  RawServer raw({{"HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + std::string(500, 'a')}});
  HttpService s;
  auto head = open(s, raw.url());
  ASSERT_TRUE(head.json);
  auto body = read_all(s, (*head.json)["rid"].get<std::uint64_t>());
  ASSERT_TRUE(body.failure);
  // How many of the 500 bytes are handed out before the failure is left open, hence an upper
  // bound.
  EXPECT_LE(body.bytes.size(), 500u);
}

TEST(HttpService, GivesUpOnAServerThatStallsOrNeverAnswers) {
  HttpOptions quick;
  quick.stall_timeout = 300ms;
  HttpService s(quick);

  // `hold` keeps the connection open after 10 of the 100 promised bytes. Without it the close
  // would end the transfer as a body cut short, not as a stall.
  RawServer stalls({{"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n0123456789"}}, /*hold=*/true);
  auto head = open(s, stalls.url());
  ASSERT_TRUE(head.json);
  const auto began = std::chrono::steady_clock::now();
  auto body = read_all(s, (*head.json)["rid"].get<std::uint64_t>());
  EXPECT_EQ(body.bytes, "0123456789");
  EXPECT_EQ(body.failure, "the server sent nothing for 0.3 seconds");
  // The bound lies far below the default stall time of 30 seconds, so it shows that the option
  // given above is the one in force.
  EXPECT_LT(std::chrono::steady_clock::now() - began, 3s);

  // With an empty script the connection is accepted but nothing is written, so the wait for the
  // head runs into the stall time.
  RawServer silent({}, /*hold=*/true);
  EXPECT_EQ(open(s, silent.url()).refusal, "the server sent nothing for 0.3 seconds");

  // Nobody listening: the connection itself fails.
  std::string closed_port;
  {
    // The constructor binds a free port and the end of this block closes it, which leaves an
    // address where connecting fails.
    RawServer gone({});
    closed_port = gone.url();
  }
  EXPECT_TRUE(open(s, closed_port).refusal);
}

TEST_F(HttpServiceTest, APausedTransferIsNoStallAndResumesWhenRead) {
  HttpOptions o;
  o.stall_timeout = 300ms;
  // The 4 MiB body is sixteen times this buffer, so it cannot be held whole and the transfer has
  // to pause.
  o.buffer_limit = 256 * 1024;
  o.read_limit = 64 * 1024;
  HttpService s(o);
  const std::size_t size = 4 << 20;
  auto head = open(s, local.url("/bytes/" + std::to_string(size)));
  ASSERT_TRUE(head.json);
  const auto rid = (*head.json)["rid"].get<std::uint64_t>();
  auto first = call(s, "fetch_read_body", {{"rid", rid}});
  ASSERT_TRUE(first.bytes);
  // The extra byte is the flag that follows the data.
  EXPECT_LE(first.bytes->size(), o.read_limit + 1);
  // The buffer fills and the transfer waits for its reader, far beyond the stall time.
  std::this_thread::sleep_for(1s);
  auto rest = read_all(s, rid);
  EXPECT_FALSE(rest.failure) << *rest.failure;
  // The first piece was read outside read_all, so its flag byte has to be taken off here.
  EXPECT_EQ(first.bytes->size() - 1 + rest.bytes.size(), size);
}

TEST_F(HttpServiceTest, StreamsAHundredMegabytesInBoundedMemory) {
  HttpService s;
  const std::size_t size = 100u << 20;
  // Taken before the transfer starts, so the difference below covers the download. The test server
  // runs in the same process, and its memory counts too.
  const auto before = peak_memory_kib();
  auto head = open(s, local.url("/bytes/" + std::to_string(size)));
  ASSERT_TRUE(head.json);
  const auto rid = (*head.json)["rid"].get<std::uint64_t>();
  std::size_t received = 0;
  std::size_t largest = 0;
  // The loop drops each piece after counting it. read_all would gather all 100 MiB in one string
  // and spoil the memory measurement.
  for (;;) {
    auto piece = call(s, "fetch_read_body", {{"rid", rid}});
    ASSERT_TRUE(piece.bytes) << piece.refusal.value_or("");
    if (piece.bytes->back() == 1) break;
    received += piece.bytes->size() - 1;
    largest = std::max(largest, piece.bytes->size() - 1);
  }
  EXPECT_EQ(received, size);
  // 1 MiB is the default read_limit, and the flag byte is already left out of `largest`.
  EXPECT_LE(largest, std::size_t{1} << 20);
  EXPECT_LT(peak_memory_kib() - before, 32u * 1024) << "KiB more at the peak than before the download";
}

TEST_F(HttpServiceTest, CancelAndAGonePageFreeTheTransfer) {
  HttpService s;
  for (bool by_page : {false, true}) {
    SCOPED_TRACE(by_page ? "page gone" : "cancel");
    *client_gone = false;
    // 64 MiB is far more than the default buffer of 4 MiB, so the server still has bytes to send
    // when the transfer is ended. Only then can a failed write set client_gone.
    auto head = open(s, local.url("/bytes/" + std::to_string(64u << 20)), 3);
    ASSERT_TRUE(head.json);
    const auto rid = (*head.json)["rid"].get<std::uint64_t>();
    ASSERT_TRUE(call(s, "fetch_read_body", {{"rid", rid}}, 3).bytes);
    // Another page cannot touch it.
    EXPECT_TRUE(call(s, "fetch_read_body", {{"rid", rid}}, 4).refusal);
    // A cancel answers with JSON null, which is a set optional, so the comparison also proves that
    // an answer came. page_gone has no answer to check.
    if (by_page) s.page_gone(3);
    else EXPECT_EQ(call(s, "fetch_cancel_body", {{"rid", rid}}, 3).json, Json(nullptr));
    EXPECT_EQ(call(s, "fetch_read_body", {{"rid", rid}}, 3).refusal, "no response body with id " + std::to_string(rid));
    // The connection is closed, so the server stops sending.
    for (int i = 0; i < 100 && !*client_gone; ++i) std::this_thread::sleep_for(50ms);
    // The wait above polls for up to 5 seconds, 100 times 50 ms, since the server notices the
    // closed connection only at a later write.
    EXPECT_TRUE(*client_gone);
  }
  // Cancelling what is already gone is no error.
  EXPECT_EQ(call(s, "fetch_cancel", {{"rid", 999}}).json, Json(nullptr));
}

TEST(HttpService, RefusesCallsWithoutTheirArguments) {
  HttpService s;
  // The missing clientConfig reaches read_request as null, which is not an object.
  EXPECT_EQ(call(s, "fetch", Json::object()).refusal, "fetch needs clientConfig, the request to send");
  EXPECT_EQ(call(s, "fetch", {{"clientConfig", {{"method", "GET"}}}}).refusal, "fetch needs the url to fetch");
  EXPECT_EQ(call(s, "fetch_send", Json::object()).refusal, "fetch_send needs rid, the id of the request");
  // 41 is a well-formed rid and passes the check in handle(), so this refusal comes from the
  // transfer loop, unlike the one before it.
  EXPECT_EQ(call(s, "fetch_send", {{"rid", 41}}).refusal, "no request with id 41");
}

}  // namespace
