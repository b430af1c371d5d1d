/*
 * Drives PrinterService through its command interface with a fake print system in place of CUPS.
 * Each test sends a command with a JSON payload, waits for the reply, and then looks at the reply,
 * at what the fake recorded and at what is left in the temporary folder. The fake and the folder
 * are made anew for each test, so no state passes between tests.
 */
#include "services/printer/printer_service.hpp"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>

#include <gtest/gtest.h>

#include "bridge/base64.hpp"

namespace {

namespace fs = std::filesystem;
namespace bridge = pw::bridge;
using bridge::Json;
using namespace pw::services;

// Records what would go to CUPS, and what the PDF file looked like then.
class FakePrintSystem final : public PrintSystem {
 public:
  // The file is examined during the call because the service may delete it once submit returns. An
  // empty result means success; a test sets failure beforehand to make the submission fail.
  std::optional<std::string> submit(const std::optional<std::string>& printer, const fs::path& pdf,
                                    const CupsJobOptions& options) override {
    submitted = true;
    this->printer = printer;
    path = pdf;
    copies = options.copies;
    struct stat st {};
    // The mask drops the file type and leaves the permission bits. If stat fails, mode stays 0,
    // which no test expects.
    if (::stat(pdf.c_str(), &st) == 0) mode = st.st_mode & 0777;
    std::ifstream in(pdf, std::ios::binary);
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return failure;
  }
  OrError<std::vector<PrinterInfo>> printers() override { return std::vector<PrinterInfo>{{"PDF", "idle", true}}; }
  OrError<std::optional<std::string>> default_printer() override { return std::optional<std::string>("PDF"); }
  OrError<std::vector<PrintJobInfo>> jobs(const std::optional<std::string>&) override {
    return std::vector<PrintJobInfo>{};
  }
  OrError<std::vector<PrinterOption>> options(const std::string& printer) override {
    // Records which queue was asked, so a test can also prove that none was.
    asked_options = printer;
    return std::vector<PrinterOption>{{"PageSize", "Page Size", {"Letter", "A4"}, "A4"}};
  }

  bool submitted = false;
  std::optional<std::string> printer;
  fs::path path;
  int copies = 0;
  unsigned mode = 0;
  std::string content;
  std::optional<std::string> failure;
  std::string asked_options;
};

class PrinterServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's in place, so it needs a writable string of its
    // own.
    std::string name = (fs::temp_directory_path() / "pw-print-test-XXXXXX").string();
    temp = mkdtemp(name.data());
    system = std::make_shared<FakePrintSystem>();
    service = std::make_unique<PrinterService>(system, temp);
  }
  void TearDown() override {
    // The service goes first, so it no longer exists when the folder it was given is deleted.
    service.reset();
    fs::remove_all(temp);
  }
  // Turns the callback interface into a plain call. The promise accepts a reply given on another
  // thread as well as one given before handle returns. The wait reports a failure if no reply
  // comes within 10 seconds.
  bridge::Reply send(const std::string& command, Json payload) {
    bridge::Call call;
    call.args = {{"payload", std::move(payload)}};
    std::promise<bridge::Reply> promise;
    auto future = promise.get_future();
    EXPECT_TRUE(service->handle(command, std::move(call), {}, [&](bridge::Reply r) { promise.set_value(std::move(r)); }));
    EXPECT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    return future.get();
  }
  // Gives a fixed text for a reply that is no rejection, so a comparison fails with a readable
  // message instead of a null dereference.
  static std::string rejection(const bridge::Reply& r) {
    auto* rej = std::get_if<bridge::Rejection>(&r);
    return rej ? rej->message : std::string("<not rejected>");
  }
  static std::string base64(const std::string& s) { return bridge::base64_encode(bridge::Bytes(s.begin(), s.end())); }

  fs::path temp;
  std::shared_ptr<FakePrintSystem> system;
  std::unique_ptr<PrinterService> service;
};

TEST_F(PrinterServiceTest, PdfDataGoesThroughAPrivateFileThatIsRemovedAfterwards) {
  const std::string pdf = "%PDF-1.7\n...";
  const auto reply = send("print_pdf_data", {{"data", base64(pdf)}, {"settings", "paper=A4,simplex,noscale,portrait,color,2x"}});
  EXPECT_EQ(std::get<Json>(reply), (Json{{"success", true}, {"message", "Print job submitted"}}));
  EXPECT_EQ(system->printer, std::nullopt);  // the default printer
  EXPECT_EQ(system->content, pdf);
  // Only the owner may read or write the file while it waits to be printed, since documents may be
  // private and the temporary folder may be shared.
  EXPECT_EQ(system->mode, 0600u);
  EXPECT_EQ(system->copies, 2);
  EXPECT_EQ(system->path.parent_path(), temp);
  EXPECT_FALSE(fs::exists(system->path));
}

TEST_F(PrinterServiceTest, ANamedPrinterIsPassedOn) {
  send("print_pdf_data", {{"printerName", "Kitchen"}, {"data", base64("%PDF-1.4")}, {"settings", ""}});
  EXPECT_EQ(system->printer, "Kitchen");
}

TEST_F(PrinterServiceTest, RefusalsComeBeforeAnythingReachesThePrintSystem) {
  // The data is valid Base64 here, but the decoded bytes do not start like a PDF. The cases that
  // follow each break one other rule: undecodable data, missing data, zero copies, and a printer
  // name that lp could read as an option.
  EXPECT_EQ(rejection(send("print_pdf_data", {{"data", base64("hello")}, {"settings", ""}})), "Only PDF files are supported");
  EXPECT_EQ(rejection(send("print_pdf_data", {{"data", "***"}})), "the print data is not valid Base64");
  EXPECT_EQ(rejection(send("print_pdf_data", {{"settings", ""}})), "print_pdf_data needs the PDF as Base64 data");
  EXPECT_EQ(rejection(send("print_pdf_data", {{"data", base64("%PDF-1.4")}, {"settings", "paper=A4,0x"}})),
            "the number of copies must be between 1 and 9999, not 0");
  EXPECT_EQ(rejection(send("print_pdf_data", {{"printerName", "-o evil"}, {"data", base64("%PDF-1.4")}})),
            "invalid printer name \"-o evil\"");
  EXPECT_FALSE(system->submitted);
  // No refusal may leave a file behind either, whether or not one was written before the check
  // failed.
  EXPECT_TRUE(fs::is_empty(temp));
}

TEST_F(PrinterServiceTest, APrintSystemFailureIsTheRejectionAndTheFileIsStillRemoved) {
  system->failure = "lp: Destination \"PDF\" is not accepting jobs.";
  // The text from the print system reaches the caller unchanged.
  EXPECT_EQ(rejection(send("print_pdf_data", {{"data", base64("%PDF-1.4")}})), *system->failure);
  EXPECT_TRUE(fs::is_empty(temp));
}

TEST_F(PrinterServiceTest, PrintPdfPrintsAFileAndKeepsIt) {
  const fs::path file = temp / "invoice.pdf";
  std::ofstream(file) << "%PDF-1.7 invoice";
  const auto reply = send("print_pdf", {{"path", file.string()}, {"settings", "1x"}, {"removeAfterPrint", false}});
  EXPECT_EQ(std::get<Json>(reply)["message"], "Print job submitted");
  // The fake saw the very path that was sent, so print_pdf hands over the caller's file and makes
  // no copy.
  EXPECT_EQ(system->path, file);
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(rejection(send("print_pdf", {{"path", (temp / "none.pdf").string()}})),
            "failed to read " + (temp / "none.pdf").string() + ": No such file or directory");
}

TEST_F(PrinterServiceTest, QueriesAnswerFromThePrintSystem) {
  EXPECT_EQ(std::get<Json>(send("get_default_printer", Json::object())), Json("PDF"));
  EXPECT_EQ(std::get<Json>(send("get_printers", Json::object())),
            Json::parse(R"([{"name":"PDF","state":"idle","isDefault":true}])"));
  // The fake knows one queue, "PDF", so any other name has to be refused by the service itself.
  EXPECT_EQ(rejection(send("get_printer", {{"name", "Bar"}})), "The printer \"Bar\" does not exist");
  EXPECT_EQ(std::get<Json>(send("get_jobs", Json::object())), Json::array());
}

TEST_F(PrinterServiceTest, CapabilitiesAreTheSettingsOfTheNamedOrDefaultQueue) {
  const Json pdf = Json::parse(
      R"({"name":"PDF","options":[{"name":"PageSize","label":"Page Size","default":"A4","choices":["Letter","A4"]}]})");
  // Without a name the service takes the default printer, which the fake gives as "PDF", so both
  // calls must answer alike.
  EXPECT_EQ(std::get<Json>(send("get_printer_capabilities", Json::object())), pdf);
  EXPECT_EQ(std::get<Json>(send("get_printer_capabilities", {{"name", "PDF"}})), pdf);
  // The calls above left "PDF" here. Once cleared, it shows that an unknown name is refused before
  // the print system is asked for options.
  system->asked_options.clear();
  EXPECT_EQ(rejection(send("get_printer_capabilities", {{"name", "Bar"}})), "The printer \"Bar\" does not exist");
  EXPECT_EQ(system->asked_options, "");
}

}  // namespace
