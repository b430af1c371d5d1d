/*
 * Checks the translation from web requests to bridge calls and from replies back to HTTP, and the
 * origin test that tells a local caller from a foreign one. Requests are plain structs built by
 * hand, so no web view or main loop is needed. A single fixed caller stands for the window's own
 * page wherever a call is built.
 */
#include "shell/ipc_request.hpp"

#include <gtest/gtest.h>

#include "shell/origin.hpp"

namespace {

using namespace pw::shell;
using pw::bridge::Bytes;
using pw::bridge::Json;

Bytes bytes(const std::string& s) { return Bytes(s.begin(), s.end()); }
std::string text(const Bytes& b) { return std::string(b.begin(), b.end()); }

// The fields are the window label, the origin and the local flag, in that order.
const pw::bridge::Caller kMain{"main", "platewise://localhost", true};

TEST(IpcRequest, JsonBodyBecomesTheArgumentsOfTheDecodedCommand) {
  // In the path %3A decodes to a colon and %7C to a bar, which gives plugin:sql|select.
  HttpRequest request{"POST", "/ipc/plugin%3Asql%7Cselect", {{"content-type", "application/json"}},
                      bytes(R"({"db":"sqlite:a.db","values":[1,"x"]})")};
  auto built = call_from_request(request, kMain, 7);
  ASSERT_TRUE(std::holds_alternative<pw::bridge::Call>(built));
  const auto& call = std::get<pw::bridge::Call>(built);
  EXPECT_EQ(call.command, "plugin:sql|select");
  EXPECT_EQ(call.args, Json::parse(R"({"db":"sqlite:a.db","values":[1,"x"]})"));
  EXPECT_EQ(call.caller.window_label, "main");
  EXPECT_TRUE(call.caller.local);
  EXPECT_EQ(call.page_id, 7u);
  // Parsed JSON ends up in the arguments alone: the raw body stays empty, and even the
  // content-type header is not passed on.
  EXPECT_TRUE(call.body.empty());
  EXPECT_TRUE(call.headers.empty());
}

TEST(IpcRequest, RawBodyKeepsBytesAndDecodesOnlyPathAndOptions) {
  // A zero byte, 255 and the two line-break bytes would expose a detour through C strings, UTF-8
  // or line-ending conversion.
  const Bytes payload{0, 255, 10, 13, 'a'};
  HttpRequest request{"POST",
                      "/ipc/plugin%3Afs%7Cwrite_file",
                      {{"content-type", "application/octet-stream; charset=binary"},
                       {"path", "%2Ftmp%2F%E0%A4%AC%E0%A4%BF%E0%A4%B2 1.pdf"},
                       {"options", "%7B%22append%22%3Atrue%7D"},
                       {"cookie", "x"}},
                      payload};
  auto built = call_from_request(request, kMain, 1);
  ASSERT_TRUE(std::holds_alternative<pw::bridge::Call>(built));
  const auto& call = std::get<pw::bridge::Call>(built);
  EXPECT_EQ(call.body, payload);
  // Without JSON the arguments are still an empty object, not null.
  EXPECT_EQ(call.args, Json::object());
  // Of the four headers sent, content-type and cookie are dropped. The percent triplets in path
  // become UTF-8 bytes, while the literal space before 1.pdf stays as it is.
  ASSERT_EQ(call.headers.size(), 2u);
  EXPECT_EQ(call.headers.at("path"), "/tmp/\xE0\xA4\xAC\xE0\xA4\xBF\xE0\xA4\xB2 1.pdf");
  EXPECT_EQ(call.headers.at("options"), R"({"append":true})");
}

// A rejection arrives as the string alternative of the result. The second case shows that valid
// JSON is not enough: [1,2] parses, but has no member names to serve as arguments.
TEST(IpcRequest, RequestsThatCannotBeCallsAreRejectedWithAReason) {
  struct Case {
    HttpRequest request;
    std::string error;
  } cases[] = {
      {{"POST", "/ipc/greet", {}, bytes("{\"name\":")}, "the arguments of greet are not valid JSON"},
      {{"POST", "/ipc/greet", {}, bytes("[1,2]")}, "the arguments of greet are not a JSON object"},
      {{"GET", "/ipc/greet", {}, {}}, "command greet must be sent with POST"},
      {{"POST", "/ipc/", {}, {}}, "no command named in /ipc/"},
  };
  for (const auto& c : cases) {
    auto built = call_from_request(c.request, kMain, 1);
    ASSERT_TRUE(std::holds_alternative<std::string>(built)) << c.request.path;
    EXPECT_EQ(std::get<std::string>(built), c.error);
  }
  // No body at all is a call without arguments.
  auto empty = call_from_request({"POST", "/ipc/greet", {}, {}}, kMain, 1);
  ASSERT_TRUE(std::holds_alternative<pw::bridge::Call>(empty));
  EXPECT_EQ(std::get<pw::bridge::Call>(empty).args, Json::object());
}

TEST(IpcRequest, OnlyPathsUnderIpcNameACommand) {
  EXPECT_EQ(ipc_command("/ipc/compile_typst_svg"), "compile_typst_svg");
  EXPECT_EQ(ipc_command("/ipc/plugin%3Awindow%7Cis_maximized"), "plugin:window|is_maximized");
  EXPECT_FALSE(ipc_command("/index.html"));
  // The slash after "ipc" belongs to the prefix, so /ipc-shell/drag names no command. The prefix
  // must also open the path, which rules out /app/ipc/greet.
  EXPECT_FALSE(ipc_command("/ipc-shell/drag"));
  EXPECT_FALSE(ipc_command("/app/ipc/greet"));
}

TEST(IpcReply, RepliesMapToStatusTypeAndBody) {
  auto json = http_reply(Json{{"rows", 2}, {"name", "caf\xC3\xA9"}});
  EXPECT_EQ(json.status, 200);
  EXPECT_EQ(json.content_type, "application/json");
  EXPECT_EQ(text(json.body), R"({"rows":2,"name":"café"})");  // member order kept

  auto raw = http_reply(Bytes{1, 2, 3});
  EXPECT_EQ(raw.status, 200);
  EXPECT_EQ(raw.content_type, "application/octet-stream");
  EXPECT_EQ(raw.body, (Bytes{1, 2, 3}));

  // A rejection travels as plain text with status 400, so the page receives the message itself and
  // not a JSON string.
  auto refused = http_reply(pw::bridge::reject("Command plugin:dialog|confirm not allowed by ACL"));
  EXPECT_EQ(refused.status, 400);
  EXPECT_EQ(refused.content_type, "text/plain; charset=utf-8");
  EXPECT_EQ(text(refused.body), "Command plugin:dialog|confirm not allowed by ACL");

  // A null value still produces the four characters "null", because an empty body would not parse
  // as JSON.
  EXPECT_EQ(text(http_reply(Json()).body), "null");
}

// The whole origin is compared, not a prefix: localhost.example.com and localhost:8080 both begin
// like the application's host and are still foreign. Case is folded before comparing, and a URI
// without "//" after the scheme yields an empty origin, which is not local.
TEST(Origin, CallerIsLocalOnlyOnTheApplicationsOwnOrigin) {
  struct Case {
    std::string uri, origin;
    bool local;
  } cases[] = {
      {"platewise://localhost/index.html", "platewise://localhost", true},
      {"platewise://localhost/app/home/01?x=1#y", "platewise://localhost", true},
      {"PLATEWISE://LocalHost/", "platewise://localhost", true},
      {"platewise://localhost", "platewise://localhost", true},
      {"platewise://localhost.example.com/", "platewise://localhost.example.com", false},
      {"platewise://localhost:8080/", "platewise://localhost:8080", false},
      {"http://localhost/index.html", "http://localhost", false},
      {"http://127.0.0.1:47810/x", "http://127.0.0.1:47810", false},
      {"about:blank", "", false},
      {"", "", false},
      {"platewise:localhost/index.html", "", false},
  };
  for (const auto& c : cases) {
    auto caller = caller_for("main", c.uri, "platewise://localhost");
    EXPECT_EQ(caller.origin, c.origin) << c.uri;
    EXPECT_EQ(caller.local, c.local) << c.uri;
    EXPECT_EQ(caller.window_label, "main");
  }
}

}  // namespace
