/*
 * Serves JSON records and files over HTTP and can be told to fail for tests. The constructor
 * installs the routes; run() then binds, listens and, after a timed refusal, binds again until
 * shutdown(). A request first meets the pre-routing hook, which judges its Origin and applies the
 * area's delay or failure, and then its route. Record routes go through with_data, which holds
 * data_mutex_ while a RegistryTables or DocumentStore made for that one request works on data_.
 * state_mutex_ separately guards the stopping flag and the refusal deadline shared by run(),
 * refuse_for() and shutdown().
 */
#include "server.hpp"

#include "data_file.hpp"
#include "document_store.hpp"

#include <fstream>
#include <iostream>
#include <thread>

namespace standin {
namespace {

// Group 1 is the project and group 2 the optional path with its leading slash:
// ".../projects/p/databases/(default)/documents/C/d1" gives "p" and "/C/d1".
constexpr const char* kStorePattern = R"(/firestore/v1/projects/([^/]+)/databases/\(default\)/documents(/.*)?)";
constexpr const char* kRunQuery = ":runQuery";

void reply_json(httplib::Response& res, int status, const Json& body) {
  res.status = status;
  res.set_content(body.dump(), "application/json");
}

void reply_refusal(httplib::Response& res, const Refusal& refusal) {
  reply_json(res, refusal.status, Json{{"error", refusal.message}});
}

template <typename T>
void reply_result(httplib::Response& res, const Result<T>& result) {
  if (auto* refusal = std::get_if<Refusal>(&result)) return reply_refusal(res, *refusal);
  reply_json(res, 200, std::get<T>(result));
}

// With exceptions turned off, bad JSON comes back as a discarded value that callers must test for.
// Such a value is not an object either, so an is_object() check catches it as well.
Json parse_body(const httplib::Request& req) { return Json::parse(req.body, nullptr, false); }

std::string name_prefix(const std::string& project) {
  return "projects/" + project + "/databases/(default)/documents/";
}

// The document path after ".../documents/", without the leading "/".
std::string store_path(const httplib::Request& req) {
  std::string path = req.matches.size() > 2 ? std::string(req.matches[2]) : std::string();
  // The empty check is needed because substr(1) on an empty text throws std::out_of_range.
  return path.empty() ? path : path.substr(1);
}

bool is_loopback(const std::string& address) {
  // rfind at position 0 is a starts-with test, so the whole 127.x.x.x range counts.
  return address == "127.0.0.1" || address == "::1" || address.rfind("127.", 0) == 0;
}

// The bytes of a file directly inside `folder`; nothing for any other name.
std::shared_ptr<const std::string> read_download(const std::filesystem::path& folder, const std::string& name) {
  // The route's [^/]+ already keeps "/" out of the name; a backslash separates folders on Windows,
  // so it is turned away here.
  if (name == "." || name == ".." || name.find('\\') != std::string::npos || name.find('\0') != std::string::npos)
    return nullptr;
  std::error_code ec;
  const auto file = folder / name;
  if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
  std::ifstream in(file, std::ios::binary);
  const auto size = std::filesystem::file_size(file, ec);
  if (!in || ec) return nullptr;
  auto bytes = std::make_shared<std::string>(size, '\0');
  // A file that shrank after its size was taken makes this read fail, and the caller gets nothing
  // rather than a short body. An empty file gives an empty string, not nullptr.
  if (!in.read(bytes->data(), static_cast<std::streamsize>(size))) return nullptr;
  return bytes;
}

std::string content_type_of(const std::string& name) {
  return name.ends_with(".typ") || name.ends_with(".json") ? "text/plain; charset=utf-8" : "application/octet-stream";
}

// Sends a download in 64 KiB pieces, shaped by the test switches.
void send_download(httplib::Response& res, std::shared_ptr<const std::string> content, const std::string& type,
                   DownloadShape shape) {
  static constexpr std::size_t kPiece = 64 * 1024;
  // httplib calls this after the route handler has returned, so the lambda holds its own
  // shared_ptr to keep the bytes alive.
  auto piece = [content, shape](std::size_t offset, httplib::DataSink& sink) {
    // The first piece goes out at once. With trickle_ms 100, a 200 KiB body leaves as 64, 64, 64
    // and 8 KiB with three pauses between them.
    if (offset > 0 && shape.trickle_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(shape.trickle_ms));
    const std::size_t end = shape.cut_short ? content->size() / 2 : content->size();
    if (offset >= end) return false;  // a cut-short body: the connection closes early
    const std::size_t n = std::min(kPiece, end - offset);
    return sink.write(content->data() + offset, n);
  };
  if (shape.no_length) {
    // A chunked body has no announced length, so sink.done() marks its end. With cut_short on a
    // 200 KiB body, piece gives up at 100 KiB and the closing chunk is never sent.
    res.set_chunked_content_provider(type, [content, piece](std::size_t offset, httplib::DataSink& sink) {
      if (offset >= content->size()) {
        sink.done();
        return true;
      }
      return piece(offset, sink);
    });
    return;
  }
  res.set_content_provider(content->size(), type, [piece](std::size_t offset, std::size_t, httplib::DataSink& sink) {
    return piece(offset, sink);
  });
}

}  // namespace

// origins_ reads options_, not the parameter that was just moved from; this relies on options_
// being declared before origins_. switches is held by reference and must outlive the server.
CloudServer::CloudServer(ServerOptions options, Json data, TestSwitches& switches)
    : options_(std::move(options)), switches_(switches), origins_(options_.allowed_origins), data_(std::move(data)) {
  install_routes();
}

// change fills in the reply and returns true when the records should be saved; with writes false,
// that result is ignored and no copy of data_ is made. The lock is held through the save, so
// changes reach the file in the order they were made. If saving fails, the 500 overwrites the
// reply that change had already set.
template <typename Change>
void CloudServer::with_data(httplib::Response& res, bool writes, Change change) {
  std::lock_guard lock(data_mutex_);
  Json before = writes ? data_ : Json();
  bool changed = change(res);
  if (!writes || !changed) return;
  auto error = save_data(options_.data, data_);
  if (!error.empty()) {
    // Keep memory and file in step: a change that could not be written did not happen.
    data_ = std::move(before);
    reply_refusal(res, Refusal{500, error});
  }
}

void CloudServer::install_routes() {
  // Request bodies may hold at most 1 << 20 = 1,048,576 bytes.
  server_.set_payload_max_length(1 << 20);
  // One request per connection: an idle kept-alive connection would go on
  // being served after a refusal closed the listening socket, and would hold
  // the restart back until it timed out.
  server_.set_keep_alive_max_count(1);

  // Handled ends the request with the reply set here, and Unhandled passes it on to the routes.
  // The Origin is judged first, so a refused page meets neither the delay nor the failure switch.
  server_.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    const bool has_origin = req.has_header("Origin");
    const auto origin = req.get_header_value("Origin");
    if (origins_.judge(origin, has_origin) == OriginVerdict::refused) {
      reply_refusal(res, Refusal{403, "Origin not allowed"});
      return httplib::Server::HandlerResponse::Handled;
    }
    // A preflight skips the switches; otherwise the browser would stop there and the page's real
    // request would never meet them.
    if (req.method == "OPTIONS") return httplib::Server::HandlerResponse::Unhandled;
    if (auto area = area_of(req.path)) {
      auto sw = switches_.for_area(*area);
      // No lock is held during this sleep, so a delayed area does not keep other requests waiting
      // for the records. With both switches set, the failure comes after the delay.
      if (sw.delay_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(sw.delay_ms));
      if (sw.fail) {
        reply_refusal(res, Refusal{500, "Failing on purpose (test switch)"});
        return httplib::Server::HandlerResponse::Handled;
      }
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });

  // Runs for the deliberate failures too, so an allowed page can read their status instead of
  // seeing only a blocked reply.
  server_.set_post_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    if (origins_.judge(req.get_header_value("Origin"), req.has_header("Origin")) != OriginVerdict::allowed) return;
    res.set_header("Access-Control-Allow-Origin", req.get_header_value("Origin"));
    // The reply differs by Origin, and this tells caches not to reuse it for another one.
    res.set_header("Vary", "Origin");
  });

  // CORS preflight: the page's JSON requests are not "simple" requests.
  server_.Options(".*", [](const httplib::Request&, httplib::Response& res) {
    res.status = 204;
    res.set_header("Access-Control-Allow-Methods", "GET, POST, PATCH, DELETE, OPTIONS");
    res.set_header("Access-Control-Allow-Headers", "Content-Type");
    res.set_header("Access-Control-Max-Age", "600");
  });

  // Wraps one RegistryTables operation as a route handler. The body is parsed before with_data, so
  // malformed JSON is refused without taking the lock.
  auto registry = [this](auto operation, bool writes) {
    return [this, operation, writes](const httplib::Request& req, httplib::Response& res) {
      Json body = parse_body(req);
      if (body.is_discarded()) return reply_refusal(res, Refusal{400, "The request body is not valid JSON"});
      with_data(res, writes, [&](httplib::Response& out) {
        // operator[] adds a null "registry" when the data has none, and RegistryTables reads that
        // as having no tables.
        RegistryTables tables(data_["registry"]);
        auto result = operation(tables, body);
        reply_result(out, result);
        // A refusal left the tables unchanged, so nothing is saved. An update that matched no
        // record still gives Json and is saved.
        return std::holds_alternative<Json>(result);
      });
    };
  };
  server_.Post("/corvane/fsdb/get/id", registry([](RegistryTables& t, const Json& b) { return t.get_by_id(b); }, false));
  server_.Post("/corvane/fsdb/get/rows", registry([](RegistryTables& t, const Json& b) { return t.get_rows(b); }, false));
  server_.Post("/corvane/fsdb/update", registry([](RegistryTables& t, const Json& b) { return t.update(b); }, true));

  server_.Get(kStorePattern, [this](const httplib::Request& req, httplib::Response& res) {
    with_data(res, false, [&](httplib::Response& out) {
      DocumentStore store(data_["documents"]);
      auto doc = store.get(name_prefix(req.matches[1]), store_path(req));
      if (doc) reply_json(out, 200, *doc);
      else reply_json(out, 404, Json{{"error", {{"code", 404}, {"status", "NOT_FOUND"}, {"message", "No document"}}}});
      return false;
    });
  });
  server_.Patch(kStorePattern, [this](const httplib::Request& req, httplib::Response& res) {
    Json body = parse_body(req);
    if (body.is_discarded()) return reply_refusal(res, Refusal{400, "The request body is not valid JSON"});
    with_data(res, true, [&](httplib::Response& out) {
      DocumentStore store(data_["documents"]);
      auto result = store.set(name_prefix(req.matches[1]), store_path(req), body);
      reply_result(out, result);
      return std::holds_alternative<Json>(result);
    });
  });
  server_.Delete(kStorePattern, [this](const httplib::Request& req, httplib::Response& res) {
    with_data(res, true, [&](httplib::Response& out) {
      DocumentStore store(data_["documents"]);
      auto result = store.remove(store_path(req));
      reply_result(out, result);
      return std::holds_alternative<Json>(result);
    });
  });
  server_.Post(kStorePattern, [this](const httplib::Request& req, httplib::Response& res) {
    auto path = store_path(req);
    if (!path.ends_with(kRunQuery)) return reply_refusal(res, Refusal{404, "Unknown store operation"});
    // The pattern's second group takes in the operation: "C/d1:runQuery" loses its last 9
    // characters and leaves "C/d1" as the parent path.
    path.resize(path.size() - std::string_view(kRunQuery).size());
    Json body = parse_body(req);
    if (body.is_discarded()) return reply_refusal(res, Refusal{400, "The request body is not valid JSON"});
    with_data(res, false, [&](httplib::Response& out) {
      DocumentStore store(data_["documents"]);
      reply_result(out, store.run_query(name_prefix(req.matches[1]), path, body));
      return false;
    });
  });
  // The root form ".../documents:runQuery" does not match the pattern's "/" branch.
  server_.Post(R"(/firestore/v1/projects/([^/]+)/databases/\(default\)/documents:runQuery)",
               [this](const httplib::Request& req, httplib::Response& res) {
                 Json body = parse_body(req);
                 if (body.is_discarded()) return reply_refusal(res, Refusal{400, "The request body is not valid JSON"});
                 with_data(res, false, [&](httplib::Response& out) {
                   DocumentStore store(data_["documents"]);
                   reply_result(out, store.run_query(name_prefix(req.matches[1]), "", body));
                   return false;
                 });
               });

  server_.Get(R"(/downloads/(print|installer)/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
    const auto& folder = req.matches[1] == "print" ? options_.templates : options_.installer;
    const std::string name = req.matches[2];
    // A folder left unset in the options answers 404, just as a missing file does.
    auto content = folder ? read_download(*folder, name) : nullptr;
    if (!content) return reply_refusal(res, Refusal{404, "No such download"});
    send_download(res, std::move(content), content_type_of(name), switches_.download_shape());
  });

  // Ordinary routes must be installed above this return; whatever follows exists only when
  // test_switches is on.
  if (!options_.test_switches) return;
  server_.Get("/__standin/switches", [this](const httplib::Request& req, httplib::Response& res) {
    if (admin_allowed(req, res)) reply_json(res, 200, switches_.describe());
  });
  server_.Post("/__standin/switches", [this](const httplib::Request& req, httplib::Response& res) {
    if (!admin_allowed(req, res)) return;
    if (auto refusal = switches_.apply(parse_body(req))) return reply_refusal(res, *refusal);
    reply_json(res, 200, switches_.describe());
  });
  server_.Post("/__standin/reset", [this](const httplib::Request& req, httplib::Response& res) {
    if (!admin_allowed(req, res)) return;
    switches_.reset();
    reply_json(res, 200, switches_.describe());
  });
  server_.Post("/__standin/refuse", [this](const httplib::Request& req, httplib::Response& res) {
    if (!admin_allowed(req, res)) return;
    Json body = parse_body(req);
    // The tests run left to right, so "ms" is read only once it is known to exist, and as an int
    // only once it is known to be a whole number.
    if (!body.is_object() || !body.contains("ms") || !body["ms"].is_number_integer() || body["ms"].get<int>() <= 0)
      return reply_refusal(res, Refusal{400, "ms must be a positive whole number"});
    refuse_for(std::chrono::milliseconds(body["ms"].get<int>()));
    reply_json(res, 200, Json{{"refusingMs", body["ms"]}});
  });
}

// Writes the 403 itself when it returns false, so the caller has only to return.
bool CloudServer::admin_allowed(const httplib::Request& req, httplib::Response& res) const {
  // The switches are for tests on this machine, never for a page.
  if (is_loopback(req.remote_addr) && !req.has_header("Origin")) return true;
  reply_refusal(res, Refusal{403, "Test switches answer only local programs"});
  return false;
}

// The deadline must be stored before stop(): stopping makes listen_after_bind return in run(),
// which then reads refuse_until_. Set later, it could be missed and run() would listen again at
// once.
void CloudServer::refuse_for(std::chrono::milliseconds duration) {
  {
    std::lock_guard lock(state_mutex_);
    refuse_until_ = std::chrono::steady_clock::now() + duration;
  }
  // The reply to this request is still written: stop() closes only the
  // listening socket, and the worker finishes its current request.
  server_.stop();
}

// Each pass of the loop is one period of listening. The return value is empty after a shutdown and
// an error text when binding fails.
std::string CloudServer::run() {
  for (bool first = true;; first = false) {
    {
      std::lock_guard lock(state_mutex_);
      if (stopping_) return {};
    }
    if (first) {
      // bind_to_any_port both picks and binds a port, while a fixed port is bound in the condition
      // below. The result is kept so that a later pass comes back on the same port even when 0 was
      // asked for.
      bound_port_ = options_.port == 0 ? server_.bind_to_any_port(options_.host) : options_.port;
      if (bound_port_ <= 0 || (options_.port != 0 && !server_.bind_to_port(options_.host, options_.port)))
        return "Cannot listen on " + options_.host + ":" + std::to_string(options_.port);
      // The port is announced before listen_after_bind because that call blocks.
      if (options_.on_listening) options_.on_listening(bound_port_);
      else std::cout << "listening on http://" << options_.host << ":" << bound_port_ << std::endl;
    } else {
      // Coming back after a refusal: the same port again, retried briefly.
      bool bound = false;
      // Fifty tries 20 ms apart give the port about one second to become free.
      for (int attempt = 0; attempt < 50 && !bound; ++attempt) {
        bound = server_.bind_to_port(options_.host, bound_port_);
        if (!bound) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      if (!bound) return "Cannot listen again on " + options_.host + ":" + std::to_string(bound_port_);
    }
    // Blocks until refuse_for() or shutdown() stops the server; stopping_ then tells which of the
    // two it was.
    server_.listen_after_bind();

    std::unique_lock lock(state_mutex_);
    if (stopping_) return {};
    // The deadline counts from the refuse request: if 500 ms were asked for and the last
    // connection took 200 ms to finish, 300 ms of waiting remain. With no deadline, or one already
    // past, the wait ends at once.
    auto until = refuse_until_.value_or(std::chrono::steady_clock::now());
    // Cleared so that a later stop does not find an old deadline.
    refuse_until_.reset();
    // shutdown() can end this wait early; the check at the top of the loop then returns.
    state_changed_.wait_until(lock, until, [this] { return stopping_; });
  }
}

// The flag is set before run() is woken, so run() sees it whichever way it wakes: stop() ends the
// listening, and the notify ends the wait during a refusal.
void CloudServer::shutdown() {
  {
    std::lock_guard lock(state_mutex_);
    stopping_ = true;
  }
  state_changed_.notify_all();
  server_.stop();
}

}  // namespace standin
