// The server over real HTTP on loopback: CORS for the application's origin,
// refusal of other pages, the narrow update, the data file and downloads.
#include "server.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <thread>

using standin::Json;

namespace {

// GoogleTest builds a new fixture for each test, so each test has its own server, switches and
// data. The directory name depends only on the process id, so tests in one process reuse the same
// path and rely on TearDown having emptied it. Two test processes running at once get different
// paths.
class ServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("standin-server-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "print");
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the server starts.
    std::ofstream(dir_ / "print" / "kot.typ") << "= KOT";
    // Lies one level above the templates folder, as the target for the test that tries to climb
    // out with "..".
    std::ofstream(dir_ / "secret.txt") << "outside";
    std::filesystem::create_directories(dir_ / "installer");
    standin::ServerOptions options;
    // Port 0 lets the system pick a free port; the real number comes back through on_listening.
    options.port = 0;
    options.data = dir_ / "data.json";
    options.templates = dir_ / "print";
    options.installer = dir_ / "installer";
    options.test_switches = true;
    std::promise<int> bound;
    options.on_listening = [&bound](int port) { bound.set_value(port); };
    Json data = Json::parse(R"({"registry": {"CRM_SOFT_USER": [{"id": "U1", "companyId": "C1", "password": "h"}]},
                                "documents": {}})");
    // The tests keep hold of switches_ and change it directly, and the running server follows
    // those changes.
    server_ = std::make_unique<standin::CloudServer>(options, data, switches_);
    thread_ = std::thread([this] { server_->run(); });
    // Blocks until the server thread reports its port, so no test can connect too early and the
    // local promise outlives the wait.
    port_ = bound.get_future().get();
  }
  void TearDown() override {
    // The order matters: shutdown lets run() return, join waits for that, and only then are the
    // files removed. Destroying a thread that is still joinable would end the whole process.
    server_->shutdown();
    thread_.join();
    std::filesystem::remove_all(dir_);
  }
  httplib::Client client() { return httplib::Client("127.0.0.1", port_); }

  std::filesystem::path dir_;
  standin::TestSwitches switches_;
  // Declared after switches_, so it is destroyed first, while the switches it works with still
  // exist.
  std::unique_ptr<standin::CloudServer> server_;
  std::thread thread_;
  int port_ = 0;
};

// Asks for the one record seeded in SetUp.
constexpr const char* kRows = R"({"tableName": "CRM_SOFT_USER", "params": {"id": "U1"}})";

}  // namespace

TEST_F(ServerTest, AnswersTheApplicationsPreflightAndRequests) {
  auto c = client();
  httplib::Headers app{{"Origin", "platewise://localhost"}, {"Access-Control-Request-Method", "POST"}};
  auto preflight = c.Options("/corvane/fsdb/get/rows", app);
  // The result is empty when no reply arrived, so it has to be checked before it is dereferenced.
  ASSERT_TRUE(preflight);
  EXPECT_EQ(preflight->status, 204);
  EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Origin"), "platewise://localhost");
  EXPECT_NE(preflight->get_header_value("Access-Control-Allow-Methods").find("PATCH"), std::string::npos);
  EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Headers"), "Content-Type");
  auto post = c.Post("/corvane/fsdb/get/rows", app, kRows, "application/json");
  ASSERT_TRUE(post);
  EXPECT_EQ(post->status, 200);
  EXPECT_EQ(post->get_header_value("Access-Control-Allow-Origin"), "platewise://localhost");
  EXPECT_EQ(Json::parse(post->body)["SUCCESS"], 1);
}

TEST_F(ServerTest, RefusesOtherPagesAndTheirSwitchRequests) {
  auto c = client();
  httplib::Headers other{{"Origin", "http://example.com"}};
  auto post = c.Post("/corvane/fsdb/get/rows", other, kRows, "application/json");
  ASSERT_TRUE(post);
  EXPECT_EQ(post->status, 403);
  // Without this header a browser would not let the page read the reply.
  EXPECT_FALSE(post->has_header("Access-Control-Allow-Origin"));
  auto preflight = c.Options("/corvane/fsdb/update", other);
  EXPECT_EQ(preflight->status, 403);
  // Even the application's page may not touch the switches.
  auto sw = c.Post("/__standin/switches", httplib::Headers{{"Origin", "platewise://localhost"}}, R"({"status500": "all"})",
                   "application/json");
  EXPECT_EQ(sw->status, 403);
  // Looks at the switches themselves, since a 403 alone would not prove that "all" was left
  // unapplied.
  EXPECT_FALSE(switches_.for_area(standin::Area::registry).fail);
}

TEST_F(ServerTest, UpdatesReachTheDataFileAndOtherColumnsAreRefused) {
  auto c = client();
  auto refused = c.Post("/corvane/fsdb/update", R"({"tableName": "CRM_SOFT_USER", "columns": {"password": "x"}, "params": {"id": "U1"}})",
                        "application/json");
  EXPECT_EQ(refused->status, 400);
  EXPECT_NE(refused->body.find("password cannot be updated"), std::string::npos);
  auto ok = c.Post("/corvane/fsdb/update", R"({"tableName": "CRM_SOFT_USER", "columns": {"lastActive": 42}, "params": {"id": "U1"}})",
                   "application/json");
  EXPECT_EQ(ok->status, 200);
  // The file is read right after the 200 reply with no waiting, so the update must be on disk
  // before the server answers.
  std::ifstream in(dir_ / "data.json");
  Json stored = Json::parse(in);
  EXPECT_EQ(stored["registry"]["CRM_SOFT_USER"][0]["lastActive"], 42);
  // Still the seeded value: the refused update left no trace, and the accepted one changed only
  // its own column.
  EXPECT_EQ(stored["registry"]["CRM_SOFT_USER"][0]["password"], "h");
  auto broken = c.Post("/corvane/fsdb/get/id", "{not json", "application/json");
  EXPECT_EQ(broken->status, 400);
}

TEST_F(ServerTest, ServesDownloadsOnlyFromTheirFolder) {
  auto c = client();
  auto file = c.Get("/downloads/print/kot.typ");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->status, 200);
  EXPECT_EQ(file->body, "= KOT");
  EXPECT_EQ(c.Get("/downloads/print/none.typ")->status, 404);
  // Resolved naively, print/../secret.txt would be the file written in SetUp. Only the body is
  // checked, so the kind of refusal is left open.
  auto escape = c.Get("/downloads/print/../secret.txt");
  ASSERT_TRUE(escape);
  EXPECT_NE(escape->body, "outside");
}

TEST_F(ServerTest, DownloadSwitchesShapeTheBody) {
  // 204800 bytes, enough for the server to send the body in several pieces.
  const std::string body(200 * 1024, 'i');
  std::ofstream(dir_ / "installer" / "platewise.exe", std::ios::binary) << body;
  auto c = client();
  auto plain = c.Get("/downloads/installer/platewise.exe");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->get_header_value("Content-Length"), std::to_string(body.size()));
  EXPECT_EQ(plain->body, body);

  // apply returns something truthy only when it rejects the input, so a false result here means
  // the switch was taken.
  ASSERT_FALSE(switches_.apply(Json::parse(R"({"download": {"noLength": true}})")));
  auto chunked = c.Get("/downloads/installer/platewise.exe");
  ASSERT_TRUE(chunked);
  EXPECT_FALSE(chunked->has_header("Content-Length"));
  // With no length announced, the client must still find the end of the body and receive all of
  // it.
  EXPECT_EQ(chunked->body, body);

  ASSERT_FALSE(switches_.apply(Json::parse(R"({"download": {"cutShort": true}})")));
  EXPECT_FALSE(c.Get("/downloads/installer/platewise.exe")) << "a body shorter than announced fails";

  // A new download object replaces the earlier one as a whole: with cutShort still on, the full
  // body expected below could not arrive.
  ASSERT_FALSE(switches_.apply(Json::parse(R"({"download": {"trickleMs": 100}})")));
  const auto began = std::chrono::steady_clock::now();
  EXPECT_EQ(c.Get("/downloads/installer/platewise.exe")->body, body);
  // Three pauses of 100 ms give at least 300 ms. Only the lower bound is checked, so a slow
  // machine cannot fail it.
  EXPECT_GE(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(300));  // 4 pieces, 3 pauses

  EXPECT_TRUE(switches_.apply(Json::parse(R"({"download": {"trickleMs": -1}})")));
  // Names a folder, not a file, so there is nothing to serve.
  EXPECT_EQ(c.Get("/downloads/installer/..")->status, 404);
}

TEST_F(ServerTest, SwitchesFailAndRefuse) {
  auto c = client();
  EXPECT_EQ(c.Post("/__standin/switches", R"({"status500": "store"})", "application/json")->status, 200);
  // The switch covers the store only, so registry requests keep working.
  EXPECT_EQ(c.Post("/corvane/fsdb/get/rows", kRows, "application/json")->status, 200);
  EXPECT_EQ(c.Get("/firestore/v1/projects/p/databases/(default)/documents/a/b")->status, 500);
  // The listening socket is closed before the refusal's own reply is
  // written, so the very next connection is refused; the window is wide
  // enough that a busy machine still sees it.
  const auto asked = std::chrono::steady_clock::now();
  EXPECT_EQ(c.Post("/__standin/refuse", R"({"ms": 2000})", "application/json")->status, 200);
  httplib::Client fresh("127.0.0.1", port_);
  // One second is shorter than the 2000 ms window, so a hanging connection attempt also ends while
  // the server is still refusing.
  fresh.set_connection_timeout(1);
  EXPECT_FALSE(fresh.Post("/corvane/fsdb/get/rows", kRows, "application/json"));
  // Back on the same port once the time is up: waited for, not slept.
  int back = 0;
  // A failed connection gives an empty result and another try after 50 ms, while any HTTP reply
  // ends the loop. If 20 seconds pass without one, back stays 0 and the check below fails.
  for (auto end = asked + std::chrono::seconds(20); back == 0 && std::chrono::steady_clock::now() < end;) {
    if (auto r = fresh.Post("/corvane/fsdb/get/rows", kRows, "application/json")) back = r->status;
    else std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(back, 200);
  // Measured from before the refuse request was sent, so the full window must fit inside the
  // elapsed time.
  EXPECT_GE(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(2000));
}
