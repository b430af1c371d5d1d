/*
 * Answers the requests pages make on the application's own URI scheme. handle reads each request
 * into plain form and sends it one of three ways: a POST under the command prefix to the command
 * table, a POST to the drag path to the window action, the rest to the embedded files. Command
 * replies may arrive later and on another thread, so PendingRequest keeps the request alive and
 * the answer is brought back to the main thread. The answers all leave through finish, which adds
 * the content security policy.
 */
#include "shell/scheme_handler.hpp"

#include <atomic>

#include "shell/origin.hpp"
#include "shell/security_policy.hpp"

namespace pw::shell {

namespace {

// Holds a scheme request until it is answered. WebKit objects must be
// released on the main thread, wherever the last holder goes away.
class PendingRequest {
 public:
  // Takes a reference of its own, because the answer may come after WebKit's callback has
  // returned.
  PendingRequest(WebKitURISchemeRequest* request, std::shared_ptr<MainThread> main)
      : request_(WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request))), main_(std::move(main)) {}
  ~PendingRequest() {
    // The posted task runs when this object is already gone, so it captures a copy of the pointer
    // and not the object.
    auto* request = request_;
    if (main_->is_current()) g_object_unref(request);
    else main_->post([request] { g_object_unref(request); });
  }
  WebKitURISchemeRequest* get() const { return request_; }
  // True for the first caller only; the atomic exchange settles it when two threads reply at the
  // same moment.
  bool claim() { return !answered_.exchange(true); }

 private:
  WebKitURISchemeRequest* request_;
  std::shared_ptr<MainThread> main_;
  std::atomic<bool> answered_{false};
};

// Answers with `bytes` (taken over) as the body.
void finish(WebKitURISchemeRequest* request, int status, const std::string& content_type, GBytes* bytes,
            const std::string& csp) {
  // The stream and the response hold their own references, so the ones owned here can be dropped
  // at the end although WebKit has yet to read the body.
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
  webkit_uri_scheme_response_set_status(response, static_cast<guint>(status), nullptr);
  webkit_uri_scheme_response_set_content_type(response, content_type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", content_type.c_str());
  soup_message_headers_append(headers, "Content-Security-Policy", csp.c_str());
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  // The response takes ownership of the headers, which is why they are not released below.
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

void finish(WebKitURISchemeRequest* request, const HttpReply& reply, const std::string& csp) {
  // g_bytes_new copies the body, so the reply may be destroyed as soon as this returns.
  finish(request, reply.status, reply.content_type, g_bytes_new(reply.body.data(), reply.body.size()), csp);
}

// An embedded file's shared bytes, kept alive for as long as WebKit reads them; never copied.
GBytes* shared_bytes(std::shared_ptr<const bridge::Bytes> bytes) {
  // Pointer and size are read before the shared pointer is moved from, as the order in which the
  // arguments below are evaluated is not fixed. The heap-allocated holder keeps the bytes alive
  // until GLib calls the free function.
  const auto* data = bytes->data();
  const auto size = bytes->size();
  return g_bytes_new_with_free_func(data, size,
                                    [](gpointer holder) { delete static_cast<std::shared_ptr<const bridge::Bytes>*>(holder); },
                                    new std::shared_ptr<const bridge::Bytes>(std::move(bytes)));
}

// Collects the body in pieces of up to 64 KiB; a body of 150 KiB takes at least three reads. A
// request without a stream gives an empty body, and the stream is owned here and must be released.
bridge::Bytes read_body(WebKitURISchemeRequest* request) {
  bridge::Bytes body;
  GInputStream* stream = webkit_uri_scheme_request_get_http_body(request);
  if (!stream) return body;
  guint8 chunk[64 * 1024];
  for (;;) {
    const gssize n = g_input_stream_read(stream, chunk, sizeof chunk, nullptr, nullptr);
    if (n <= 0) break;
    body.insert(body.end(), chunk, chunk + n);
  }
  g_object_unref(stream);
  return body;
}

HttpRequest read_request(WebKitURISchemeRequest* request) {
  HttpRequest http;
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  http.method = method ? method : "GET";
  const char* path = webkit_uri_scheme_request_get_path(request);
  http.path = path ? path : "/";
  if (SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request)) {
    soup_message_headers_foreach(
        headers,
        [](const char* name, const char* value, gpointer out) {
          std::string key = name;
          // call_from_request looks headers up by lower-case names. If a name occurs twice, the
          // later value replaces the earlier one.
          for (auto& c : key) c = static_cast<char>(g_ascii_tolower(c));
          (*static_cast<std::map<std::string, std::string>*>(out))[key] = value;
        },
        &http.headers);
  }
  // Bodies matter only to commands and drags, and both require POST.
  if (http.method == "POST") http.body = read_body(request);
  return http;
}

}  // namespace

SchemeHandler::SchemeHandler(const config::EmbeddedFiles& files, std::string app_origin,
                             const bridge::CommandTable& table, std::shared_ptr<MainThread> main, ViewLookup views,
                             DragAction drag)
    : files_(files),
      app_origin_(std::move(app_origin)),
      table_(table),
      main_(std::move(main)),
      views_(std::move(views)),
      drag_(std::move(drag)),
      csp_(content_security_policy(configured_connect_sources())) {}

void SchemeHandler::install(WebKitWebContext* context, const std::string& scheme) {
  // WebKit keeps the bare pointer to this handler and no destroy function is given, so the handler
  // must outlive the requests of this context.
  webkit_web_context_register_uri_scheme(context, scheme.c_str(), on_request, this, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}

void SchemeHandler::on_request(WebKitURISchemeRequest* request, gpointer self) {
  static_cast<SchemeHandler*>(self)->handle(request);
}

void SchemeHandler::handle(WebKitURISchemeRequest* request) {
  HttpRequest http = read_request(request);
  // Another method on a command path does not count as a command; a GET of "/ipc/name" is looked
  // up as a file.
  const bool ipc = http.method == "POST" && ipc_command(http.path).has_value();
  const bool drag = http.method == "POST" && http.path == kShellDragPath;
  if (!ipc && !drag) {
    serve_file(request, http.path);
    return;
  }

  WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
  // Without a view the label and address are empty, so caller_for gives a caller that is not
  // local.
  const ViewInfo info = view ? views_(view) : ViewInfo{};
  const char* page_uri = view ? webkit_web_view_get_uri(view) : nullptr;
  const bridge::Caller caller = caller_for(info.window_label, page_uri ? page_uri : "", app_origin_);
  if (drag) {
    handle_drag(request, http, caller);
    return;
  }

  auto built = call_from_request(http, caller, info.page_id);
  // The request could not be turned into a call, and the page gets the reason as the text of a
  // 400.
  if (auto* error = std::get_if<std::string>(&built)) {
    finish(request, text_reply(400, *error), csp_);
    return;
  }
  bridge::Call call = std::get<bridge::Call>(std::move(built));
  // Own commands are not behind the permission check; they still answer
  // only the application's own pages.
  if (call.command.rfind("plugin:", 0) != 0 && !caller.local) {
    finish(request, text_reply(400, "Command " + call.command + " not allowed by ACL"), csp_);
    return;
  }

  // From here on the request belongs to the reply callback. It captures copies of the policy and
  // the main thread handle, so it does not need this handler when it runs.
  auto pending = std::make_shared<PendingRequest>(request, main_);
  auto main = main_;
  const std::string csp = csp_;
  table_.dispatch(std::move(call), [pending, main, csp](bridge::Reply reply) {
    // A second reply to the same call is dropped, as a WebKit request can be finished only once.
    if (!pending->claim()) return;
    // The conversion to HTTP happens on the replying thread, which keeps the writing of large JSON
    // off the main loop. Sharing the answer spares a copy of the body when the task is queued.
    auto answer = std::make_shared<HttpReply>(http_reply(reply));
    if (main->is_current()) finish(pending->get(), *answer, csp);
    else main->post([pending, answer, csp] { finish(pending->get(), *answer, csp); });
  });
}

void SchemeHandler::serve_file(WebKitURISchemeRequest* request, const std::string& path) {
  auto file = files_.resolve(path);
  if (!file) {
    finish(request, text_reply(404, "not found: " + path), csp_);
    return;
  }
  // The file's bytes are handed over by shared pointer, so serving a file does not duplicate it in
  // memory.
  finish(request, 200, file->content_type, shared_bytes(std::move(file->bytes)), csp_);
}

void SchemeHandler::handle_drag(WebKitURISchemeRequest* request, const HttpRequest& http, const bridge::Caller& caller) {
  // Moving the window is kept to the application's own pages in a window that has a label.
  if (!caller.local || caller.window_label.empty()) {
    finish(request, text_reply(403, "not allowed"), csp_);
    return;
  }
  // A body that is not valid JSON, or not an object, leaves the action empty and ends in the 400
  // below.
  bridge::Json body = bridge::Json::parse(http.body.begin(), http.body.end(), nullptr, false);
  const std::string action = body.is_object() ? body.value("action", std::string()) : std::string();
  if (action != "start-move" && action != "toggle-maximize") {
    finish(request, text_reply(400, "unknown window action"), csp_);
    return;
  }
  // Answer first: a move hands the pointer to the window manager.
  finish(request, HttpReply{200, "application/json", bridge::Bytes{'n', 'u', 'l', 'l'}}, csp_);
  // Only the two names checked above reach this callback.
  drag_(action);
}

}  // namespace pw::shell
