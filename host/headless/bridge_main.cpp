// platewise-bridge: the host's command table without a window. One JSON
// request per line on standard input, one reply per line on standard output.
// It runs as the window "main" showing the application's own content.

#include <iostream>
#include <mutex>
#include <string>

#include "bridge/base64.hpp"
#include "config/app_context.hpp"
#include "headless/headless_window.hpp"
#include "headless/recording_desktop.hpp"
#include "host_setup.hpp"

namespace {

using pw::bridge::Json;

class ReplyWriter {
 public:
  void write(const Json& reply) {
    std::lock_guard lock(mutex_);
    std::cout << reply.dump(-1, ' ', false, Json::error_handler_t::replace) << "\n" << std::flush;
  }

 private:
  std::mutex mutex_;
};

Json to_wire(const Json& id, pw::bridge::Reply reply) {
  if (auto* j = std::get_if<Json>(&reply)) return {{"id", id}, {"ok", true}, {"json", std::move(*j)}};
  if (auto* b = std::get_if<pw::bridge::Bytes>(&reply))
    return {{"id", id}, {"ok", true}, {"bytes", pw::bridge::base64_encode(*b)}};
  return {{"id", id}, {"ok", false}, {"error", std::get<pw::bridge::Rejection>(reply).message}};
}

}  // namespace

int main() {
  std::ios::sync_with_stdio(false);
  // Replies are written from worker threads under the writer's lock. A tied
  // std::cin would flush std::cout from this thread before every read,
  // outside that lock, and so split, repeat or join reply lines.
  std::cin.tie(nullptr);
  auto ctx = pw::config::app_context(pw::config::EmbeddedFiles{});
  pw::services::ServiceEnv env;
  env.window = std::make_shared<pw::headless::HeadlessWindow>(ctx.window.label, ctx.window.title,
                                                             pw::bridge::LogicalSize{1000, 800});
  env.desktop = std::make_shared<pw::headless::RecordingDesktop>();
  env.on_main_thread = [](std::function<void()> task) { task(); };
  auto writer = std::make_shared<ReplyWriter>();
  {
    auto core = pw::build_host_core(ctx, env);
    std::string line;
    while (std::getline(std::cin, line)) {
      if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
      Json request = Json::parse(line, nullptr, false);
      if (request.is_discarded() || !request.is_object()) {
        writer->write({{"id", nullptr}, {"ok", false}, {"error", "request is not a JSON object"}});
        continue;
      }
      const Json id = request.value("id", Json());
      const auto cmd = request.find("cmd");
      if (cmd == request.end() || !cmd->is_string()) {
        writer->write({{"id", id}, {"ok", false}, {"error", "request names no command: cmd must be a text"}});
        continue;
      }
      pw::bridge::Call call;
      call.command = cmd->get<std::string>();
      call.args = request.contains("args") && request["args"].is_object() ? request["args"] : Json::object();
      call.caller = {ctx.window.label, ctx.origin(), true};
      call.page_id = 1;
      if (request.contains("headers") && request["headers"].is_object())
        for (auto& [k, v] : request["headers"].items())
          if (v.is_string()) call.headers[k] = v.get<std::string>();
      if (request.contains("body") && request["body"].is_string()) {
        auto body = pw::bridge::base64_decode(request["body"].get<std::string>());
        if (!body) {
          writer->write({{"id", id}, {"ok", false}, {"error", "body is not valid Base64"}});
          continue;
        }
        call.body = std::move(*body);
      }
      core.table->dispatch(std::move(call), [writer, id](pw::bridge::Reply reply) {
        writer->write(to_wire(id, std::move(reply)));
      });
    }
    // Input closed: the page is gone; services release what it held. The
    // core's destructors wait for work still running, so every reply is out.
    core.table->page_gone(1);
  }
  return 0;
}
