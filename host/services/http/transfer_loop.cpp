/*
 * Runs HTTP requests for pages on one background thread around a libcurl multi handle. Public
 * calls queue tasks; the loop runs them, then lets curl work, and curl's callbacks fill the
 * Transfer they are given. Callers' responders wait in that Transfer, and a new call and newly
 * arrived data both go through answer_head or answer_read, so whichever comes second gives the
 * answer. A failure is stored, so one that happens before anybody asks can still be reported.
 * Ended transfers are only marked, and erased between steps of the loop.
 */
#include "services/http/transfer_loop.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <optional>
#include <string_view>

#include "services/http/body_buffer.hpp"
#include "services/http/status_text.hpp"

namespace pw::services::http {

namespace {

using Clock = std::chrono::steady_clock;
using bridge::Json;

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct ListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

CURLM* as_multi(void* m) { return static_cast<CURLM*>(m); }

void global_init() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Only these codes lead to another hop; others in the 3xx range, such as 304, reach the caller as
// ordinary responses.
bool is_redirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Cuts blanks and line ends from both sides: " text/html\r\n" gives first 1 and last 9, so nine
// characters stay. Blanks alone give an empty string, by which on_header knows the line that ends
// a head.
std::string trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The Location of a redirect, which may be relative, as an absolute address.
std::optional<std::string> resolve_reference(const std::string& base, const std::string& reference) {
  struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
  };
  std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
  // Setting a URL on a handle that already holds one resolves it against the first: base path /a/b
  // with reference c gives /a/c, while a full address replaces the base.
  if (!url || curl_url_set(url.get(), CURLUPART_URL, base.c_str(), 0) != CURLUE_OK ||
      curl_url_set(url.get(), CURLUPART_URL, reference.c_str(), 0) != CURLUE_OK)
    return std::nullopt;
  char* text = nullptr;
  if (curl_url_get(url.get(), CURLUPART_URL, &text, 0) != CURLUE_OK) return std::nullopt;
  std::string out = text;
  curl_free(text);
  return out;
}

}  // namespace

// One request with its redirect chain and its body. Loop thread only.
struct Transfer {
  std::uint64_t id = 0;
  std::uint64_t page = 0;
  TransferLoop* loop = nullptr;
  Request request;
  bridge::Scopes scopes;
  std::unique_ptr<CURL, EasyDeleter> easy;
  std::unique_ptr<curl_slist, ListDeleter> header_list;
  char error[CURL_ERROR_SIZE] = {};
  bool in_multi = false;

  // The response now arriving (one per hop; interim 1xx responses are skipped).
  long status = 0;
  std::string status_text;
  std::vector<std::pair<std::string, std::string>> headers;
  bool redirecting = false;
  int hops = 0;

  // True once the head of the final response is in; redirect and interim heads leave it false.
  // Until then body bytes are discarded and reads refused.
  bool head_ready = false;
  bool sent = false;
  bool complete = false;
  std::optional<std::string> failure;
  // The end flag or the failure has been handed to the reader: nothing is
  // left to answer, and the loop drops the transfer.
  bool over = false;
  BodyBuffer body;
  bool paused = false;
  Clock::time_point last_activity = Clock::now();
  std::optional<bridge::Responder> waiting_head;
  std::optional<bridge::Responder> waiting_read;

  // Compares in lower case because on_header stores names that way. The pointer leads into headers
  // and is invalid once they are cleared.
  const std::string* location() const {
    for (const auto& [name, value] : headers)
      if (name == "location" && !value.empty()) return &value;
    return nullptr;
  }

  // curl calls this once per header line. A status line starts a new response, a blank line closes
  // it, and other lines are collected. Returning anything but the full byte count would make curl
  // abort the transfer.
  static size_t on_header(char* data, size_t size, size_t count, void* self) {
    auto& t = *static_cast<Transfer*>(self);
    const std::string_view line(data, size * count);
    t.last_activity = Clock::now();
    if (line.rfind("HTTP/", 0) == 0) {
      // "HTTP/1.1 404 Not Found": the code, then the reason phrase if any.
      t.headers.clear();
      t.redirecting = false;
      // HTTP/2 has no reason phrase: "HTTP/2 200" leaves "200" in rest, so the status is 200 and
      // the text empty, and answer_head puts a standard text in its place.
      const auto space = line.find(' ');
      const std::string rest = space == std::string_view::npos ? std::string() : trim(line.substr(space + 1));
      t.status = std::strtol(rest.c_str(), nullptr, 10);
      const auto reason = rest.find(' ');
      t.status_text = reason == std::string::npos ? std::string() : trim(std::string_view(rest).substr(reason + 1));
      return size * count;
    }
    if (trim(line).empty()) {
      if (t.status >= 100 && t.status < 200) return size * count;  // interim answer; the real one follows
      if (is_redirect(t.status) && t.location()) {
        t.redirecting = true;
        return size * count;
      }
      t.head_ready = true;
      t.loop->answer_head(t);
      return size * count;
    }
    const auto colon = line.find(':');
    if (colon != std::string_view::npos)
      t.headers.emplace_back(lower(std::string(line.substr(0, colon))), trim(line.substr(colon + 1)));
    return size * count;
  }

  static size_t on_body(char* data, size_t size, size_t count, void* self) {
    auto& t = *static_cast<Transfer*>(self);
    const size_t n = size * count;
    if (t.redirecting || !t.head_ready) return n;  // a redirect's own body is not the caller's
    // The limit is tested before appending, so the buffer can pass it by one piece. With a limit
    // of 100, a body of 90 accepts 30 more and holds 120; the next piece is held back until reads
    // bring the body below 100.
    if (t.body.size() >= t.loop->options_.buffer_limit) {
      // curl keeps this piece and hands it over again once resumed.
      t.paused = true;
      return CURL_WRITEFUNC_PAUSE;
    }
    t.body.append(data, n);
    t.last_activity = Clock::now();
    t.loop->answer_read(t);
    return n;
  }
};

TransferLoop::TransferLoop(HttpOptions options) : options_(options) {
  global_init();
  multi_ = curl_multi_init();
  thread_ = std::thread([this] { run(); });
}

// The join comes first: afterwards only this thread touches the transfers and can end them itself.
// The multi handle goes last, when no easy handle is attached to it any more.
TransferLoop::~TransferLoop() {
  {
    std::lock_guard lock(tasks_mutex_);
    stopping_ = true;
  }
  curl_multi_wakeup(as_multi(multi_));
  thread_.join();
  // end erases from transfers_, which would invalidate the iterator of a loop over the map, so the
  // ids are copied first.
  std::vector<std::uint64_t> ids;
  for (const auto& [id, t] : transfers_) ids.push_back(id);
  for (auto id : ids) end(id, "the HTTP service has stopped");
  curl_multi_cleanup(as_multi(multi_));
}

void TransferLoop::post(std::function<void()> task) {
  {
    std::lock_guard lock(tasks_mutex_);
    tasks_.push_back(std::move(task));
  }
  curl_multi_wakeup(as_multi(multi_));
}

// The id is returned before the transfer is in the map. Tasks run in the order posted, so a send
// or read made with this id runs after the insertion.
std::uint64_t TransferLoop::start(Request request, bridge::Scopes scopes, std::uint64_t page_id) {
  std::uint64_t id;
  {
    std::lock_guard lock(tasks_mutex_);
    id = next_id_++;
  }
  // std::function needs a copyable callable; the shared_ptr around the unique_ptr makes the lambda
  // one.
  auto t = std::make_shared<std::unique_ptr<Transfer>>(std::make_unique<Transfer>());
  (*t)->id = id;
  (*t)->page = page_id;
  (*t)->loop = this;
  (*t)->request = std::move(request);
  (*t)->scopes = std::move(scopes);
  post([this, t] {
    // The reference survives the move below, since only the unique_ptr moves and not the Transfer.
    // begin gives curl this address, so it must not change.
    Transfer& transfer = **t;
    transfers_.emplace(transfer.id, std::move(*t));
    begin(transfer);
  });
  return id;
}

void TransferLoop::send(std::uint64_t id, std::uint64_t page_id, bridge::Responder respond) {
  post([this, id, page_id, respond = std::move(respond)]() mutable {
    Transfer* t = find(id, page_id);
    if (!t) return respond(bridge::reject("no request with id " + std::to_string(id)));
    if (t->sent || t->waiting_head) return respond(bridge::reject("request " + std::to_string(id) + " was already sent"));
    t->sent = true;
    t->waiting_head = std::move(respond);
    answer_head(*t);
  });
}

void TransferLoop::read(std::uint64_t id, std::uint64_t page_id, bridge::Responder respond) {
  post([this, id, page_id, respond = std::move(respond)]() mutable {
    Transfer* t = find(id, page_id);
    if (!t || !t->head_ready) return respond(bridge::reject("no response body with id " + std::to_string(id)));
    if (t->waiting_read) return respond(bridge::reject("a read of body " + std::to_string(id) + " is already waiting"));
    t->waiting_read = std::move(respond);
    answer_read(*t);
  });
}

void TransferLoop::cancel(std::uint64_t id, std::uint64_t page_id, bridge::Responder respond) {
  post([this, id, page_id, respond = std::move(respond)] {
    if (find(id, page_id)) end(id, "the request was cancelled");
    respond(Json(nullptr));
  });
}

void TransferLoop::page_gone(std::uint64_t page_id) {
  post([this, page_id] {
    std::vector<std::uint64_t> ids;
    for (const auto& [id, t] : transfers_)
      if (t->page == page_id) ids.push_back(id);
    for (auto id : ids) end(id, "the page that made the request has gone");
  });
}

Transfer* TransferLoop::find(std::uint64_t id, std::uint64_t page_id) {
  auto it = transfers_.find(id);
  // A page reaches only its own transfers.
  if (it == transfers_.end() || it->second->page != page_id) return nullptr;
  return it->second.get();
}

// Sets up one hop and hands it to curl, for the first request and again from follow_redirect.
// Resetting easy destroys the previous hop's handle, which finished has already detached. curl
// keeps pointers to t and t.error, so both must outlive the transfer's run.
void TransferLoop::begin(Transfer& t) {
  t.easy.reset(curl_easy_init());
  if (!t.easy) return fail(t, "the HTTP client could not start a transfer");
  CURL* e = t.easy.get();
  curl_easy_setopt(e, CURLOPT_URL, t.request.url.c_str());
  curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.error);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are followed by hand, so each hop passes the scope check.
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connect_timeout.count()));
  // Keeps a proxy's CONNECT reply out of on_header, which would otherwise take it for the server's
  // head.
  curl_easy_setopt(e, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  curl_easy_setopt(e, CURLOPT_TCP_KEEPALIVE, 1L);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::on_header);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::on_body);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);

  curl_slist* list = nullptr;
  for (const auto& [name, value] : t.request.headers) {
    // "Name;" is curl's way to send a header with an empty value.
    const std::string line = value.empty() ? name + ";" : name + ": " + value;
    list = curl_slist_append(list, line.c_str());
  }
  // curl does not copy the list, so the transfer owns it while the handle uses it. An earlier
  // hop's list is freed here, after its handle is gone.
  t.header_list.reset(list);
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, list);

  const std::string& m = t.request.method;
  if (m == "GET") {
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  } else if (m == "HEAD") {
    curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
  } else {
    // A POST without a body goes out as a custom method, because CURLOPT_POST without fields would
    // make curl ask its read callback for data.
    if (m == "POST" && t.request.body) curl_easy_setopt(e, CURLOPT_POST, 1L);
    else curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, m.c_str());
    if (t.request.body) {
      // The size must be set before COPYPOSTFIELDS, which copies that many bytes; without it curl
      // would measure the body as a C string and stop at a zero byte.
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.request.body->size()));
      curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, reinterpret_cast<const char*>(t.request.body->data()));
    }
  }

  t.last_activity = Clock::now();
  if (curl_multi_add_handle(as_multi(multi_), e) != CURLM_OK) return fail(t, "the HTTP client could not start a transfer");
  t.in_multi = true;
}

void TransferLoop::finished(Transfer& t, int curl_result) {
  if (t.in_multi) curl_multi_remove_handle(as_multi(multi_), t.easy.get());
  t.in_multi = false;
  if (curl_result != CURLE_OK) {
    const std::string detail = t.error[0] ? t.error : curl_easy_strerror(static_cast<CURLcode>(curl_result));
    return fail(t, detail);
  }
  if (t.redirecting) return follow_redirect(t);
  if (!t.head_ready) return fail(t, "the server answered no response");
  // Bytes may still be buffered; answer_read gives the end flag only after they have been taken.
  t.complete = true;
  answer_read(t);
}

void TransferLoop::follow_redirect(Transfer& t) {
  // redirecting is set only when location() found a value, so the pointer is not null here. It is
  // read before the headers are cleared below.
  const auto location = resolve_reference(t.request.url, *t.location());
  if (!location) return fail(t, "a redirect named no usable address");
  // With a limit of 5, the fifth redirect is followed and the sixth fails.
  if (++t.hops > options_.max_redirects)
    return fail(t, "too many redirects (more than " + std::to_string(options_.max_redirects) + ")");
  auto next = allowed_url(*location, t.scopes);
  if (auto* refusal = std::get_if<bridge::Rejection>(&next)) return fail(t, refusal->message);
  // As browsers do: 303 turns everything but HEAD into GET, and 301 or 302
  // turn a POST into GET; 307 and 308 repeat the request as it was.
  const bool to_get = (t.status == 303 && t.request.method != "HEAD") ||
                      ((t.status == 301 || t.status == 302) && t.request.method == "POST");
  if (to_get) {
    t.request.method = "GET";
    t.request.body.reset();
  }
  t.request.url = std::get<std::string>(std::move(next));
  t.status = 0;
  t.status_text.clear();
  t.headers.clear();
  t.redirecting = false;
  t.error[0] = '\0';
  begin(t);
}

// Detaches the transfer from curl and keeps the first failure message; later ones are ignored. The
// transfer stays in the map, so a send that comes afterwards is still told the reason.
void TransferLoop::fail(Transfer& t, std::string message) {
  if (t.in_multi) curl_multi_remove_handle(as_multi(multi_), t.easy.get());
  t.in_multi = false;
  if (!t.failure) t.failure = std::move(message);
  if (t.waiting_head) {
    auto respond = std::move(*t.waiting_head);
    t.waiting_head.reset();
    respond(bridge::reject(*t.failure));
  }
  answer_read(t);
}

void TransferLoop::answer_head(Transfer& t) {
  if (!t.waiting_head) return;
  if (!t.head_ready) {
    if (!t.failure) return;
    auto respond = std::move(*t.waiting_head);
    t.waiting_head.reset();
    return respond(bridge::reject(*t.failure));
  }
  char* url = nullptr;
  curl_easy_getinfo(t.easy.get(), CURLINFO_EFFECTIVE_URL, &url);
  Json headers = Json::array();
  for (const auto& [name, value] : t.headers) headers.push_back(Json::array({name, value}));
  Json head = {{"status", t.status},
               {"statusText", t.status_text.empty() ? standard_status_text(t.status) : t.status_text},
               {"url", url ? std::string(url) : t.request.url},
               {"headers", std::move(headers)},
               {"rid", t.id}};
  auto respond = std::move(*t.waiting_head);
  t.waiting_head.reset();
  respond(std::move(head));
}

// Buffered bytes go first, so a reader gets what arrived before it learns of a failure or the end.
// When there is nothing to tell, the read stays waiting until on_body, finished or fail calls here
// again.
void TransferLoop::answer_read(Transfer& t) {
  if (!t.waiting_read) return;
  std::optional<bridge::Reply> reply;
  if (!t.body.empty()) {
    reply = t.body.take(options_.read_limit, 0);
  } else if (t.failure) {
    reply = bridge::reject(*t.failure);
    t.over = true;
  } else if (t.complete) {
    reply = bridge::Bytes{1};
    t.over = true;
  }
  if (!reply) return;
  // The slot is emptied before anything else runs, since resume_if_room can lead back here through
  // on_body.
  auto respond = std::move(*t.waiting_read);
  t.waiting_read.reset();
  respond(std::move(*reply));
  resume_if_room(t);
}

void TransferLoop::resume_if_room(Transfer& t) {
  if (!t.paused || !t.in_multi || t.body.size() >= options_.buffer_limit) return;
  // Cleared before curl_easy_pause, because on_body may run inside that call and set it again.
  t.paused = false;
  t.last_activity = Clock::now();
  // May hand the held piece over at once, through on_body.
  curl_easy_pause(t.easy.get(), CURLPAUSE_CONT);
}

// Fails transfers that were silent for the stall timeout. A paused one is exempt, as its silence
// is the reader's doing, and resuming restarts its clock.
void TransferLoop::check_stalls() {
  const auto now = Clock::now();
  for (auto& [id, t] : transfers_) {
    if (!t->in_multi || t->paused || now - t->last_activity < options_.stall_timeout) continue;
    const auto seconds = std::chrono::duration_cast<std::chrono::milliseconds>(options_.stall_timeout).count() / 1000.0;
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    fail(*t, std::string("the server sent nothing for ") + text + " seconds");
  }
}

// Takes the transfer out of the map before refusing its waiting calls; its handle and header list
// are freed on return.
void TransferLoop::end(std::uint64_t id, const std::string& why) {
  auto it = transfers_.find(id);
  if (it == transfers_.end()) return;
  auto t = std::move(it->second);
  transfers_.erase(it);
  if (t->in_multi) curl_multi_remove_handle(as_multi(multi_), t->easy.get());
  if (t->waiting_head) (*t->waiting_head)(bridge::reject(why));
  if (t->waiting_read) (*t->waiting_read)(bridge::reject(why));
}

// answer_read only marks a transfer as over, because it and its callers still hold a reference to
// it; the erasing waits until here.
void TransferLoop::drop_finished() {
  for (auto it = transfers_.begin(); it != transfers_.end();) {
    if (it->second->over) it = transfers_.erase(it);
    else ++it;
  }
}

void TransferLoop::run() {
  const auto tick = std::chrono::milliseconds(100);
  for (;;) {
    std::vector<std::function<void()>> tasks;
    {
      std::lock_guard lock(tasks_mutex_);
      if (stopping_) return;
      // Tasks are taken out under the lock but run without it, so a task or a responder can post
      // again without a deadlock.
      tasks.swap(tasks_);
    }
    for (auto& task : tasks) task();
    drop_finished();

    int running = 0;
    curl_multi_perform(as_multi(multi_), &running);
    int left = 0;
    // msg becomes invalid when finished detaches the handle, so the result is passed by value and
    // msg is not read afterwards.
    while (CURLMsg* msg = curl_multi_info_read(as_multi(multi_), &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
      if (t) finished(*t, msg->data.result);
    }
    check_stalls();
    drop_finished();
    // A stall timeout shorter than the tick shortens the wait, so check_stalls runs often enough
    // to notice it.
    const auto wait = std::min(tick, std::chrono::duration_cast<std::chrono::milliseconds>(options_.stall_timeout));
    curl_multi_poll(as_multi(multi_), nullptr, 0, static_cast<int>(wait.count()), nullptr);
  }
}

}  // namespace pw::services::http
