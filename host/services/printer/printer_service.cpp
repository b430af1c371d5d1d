/*
 * Answers the printing commands of the interface by checking their JSON payload and passing the
 * work to a PrintSystem. handle claims the command and rejects a malformed payload at once; the
 * rest is posted to a worker, where answer picks the branch and its reply goes to the responder.
 * Both ways of printing check the printer name, the start of the PDF and the settings before they
 * submit, and only data sent inline is written to a temporary file first. Errors travel as the
 * string alternative of a variant, and each becomes a rejection with that text.
 */
#include "services/printer/printer_service.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "bridge/base64.hpp"

namespace pw::services {

namespace fs = std::filesystem;
using bridge::Json;

namespace {

const char* const kSubmitted = "Print job submitted";

// A name added here also needs a branch in answer: whatever matches none there falls through to
// the job lookup, which dereferences the id without a further test.
bool known_command(const std::string& c) {
  return c == "print_pdf_data" || c == "print_pdf" || c == "get_printers" || c == "get_printer" ||
         c == "get_default_printer" || c == "get_jobs" || c == "get_job" || c == "get_printer_capabilities";
}

// A member of another type counts as missing, so {"id": 12} is treated as if no id had been given.
std::optional<std::string> text_member(const Json& payload, const char* key) {
  if (!payload.is_object() || !payload.contains(key) || !payload[key].is_string()) return std::nullopt;
  return payload[key].get<std::string>();
}

// A printer name goes to lp and lpstat as one argument; names CUPS would
// never give (blanks, control characters, "/", "#", a leading "-") are refused.
std::variant<std::optional<std::string>, std::string> printer_of(const Json& payload, const char* key) {
  auto name = text_member(payload, key);
  // The inner empty optional means that no printer was named, which is not an error here; callers
  // choose between the default printer and a rejection.
  if (!name || name->empty()) return std::optional<std::string>{};
  // Read as unsigned char, bytes above 0x7f are larger than a blank, so a UTF-8 name such as
  // "Büro" passes. As signed values they would be negative and refused.
  for (unsigned char c : *name)
    if (c <= ' ' || c == 0x7f || c == '/' || c == '#' || c == '\\' || c == '"' || c == '\'')
      return "invalid printer name \"" + *name + "\"";
  // Index 0 exists because an empty name has already returned. A dash further in, as in
  // "Office-2", is fine.
  if ((*name)[0] == '-') return "invalid printer name \"" + *name + "\"";
  return name;
}

bool starts_pdf(const bridge::Bytes& b) {
  static const char kMagic[] = "%PDF-";
  // The size is tested before memcmp reads five bytes, and the count of 5 leaves out the
  // terminating null of kMagic.
  return b.size() >= 5 && std::memcmp(b.data(), kMagic, 5) == 0;
}

Json printer_json(const PrinterInfo& p) {
  return {{"name", p.name}, {"state", p.state}, {"isDefault", p.is_default}};
}

Json option_json(const PrinterOption& o) {
  // The default is an empty string, not null, when the driver marks none.
  return {{"name", o.name}, {"label", o.label}, {"default", o.default_choice}, {"choices", o.choices}};
}

Json job_json(const PrintJobInfo& j) {
  return {{"id", j.id}, {"printer", j.printer}, {"user", j.user}, {"size", j.size}, {"submitted", j.submitted}};
}

// Removes the private copy of a PDF however the submission ends.
class TempFile {
 public:
  // Takes over a file that already exists, so it is to be constructed only once the file has been
  // created.
  explicit TempFile(fs::path path) : path_(std::move(path)) {}
  // A copy would unlink the same path when it ends, while the other object still relies on the
  // file.
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() { ::unlink(path_.c_str()); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

}  // namespace

PrinterService::PrinterService(std::shared_ptr<PrintSystem> system, fs::path temp, unsigned workers)
    : system_(std::move(system)), temp_(std::move(temp)), workers_(std::make_unique<bridge::WorkerPool>(workers)) {}

bool PrinterService::handle(const std::string& command, bridge::Call call, const bridge::Scopes&,
                            bridge::Responder respond) {
  // False tells the caller that the command was not taken; respond has not been called then.
  if (!known_command(command)) return false;
  // A missing or null payload becomes an empty object, so commands without required members, such
  // as get_printers, can be sent bare.
  Json payload = call.args.contains("payload") ? call.args["payload"] : Json::object();
  if (payload.is_null()) payload = Json::object();
  if (!payload.is_object()) {
    // The rejection is the answer, so the command still counts as handled.
    respond(bridge::reject(command + " needs its payload as an object"));
    return true;
  }
  // command is a reference that may not outlive this call and is copied; payload and respond are
  // moved in. The task also uses this, which is why the pool must end before the other members do.
  workers_->post([this, command, payload = std::move(payload), respond = std::move(respond)] {
    respond(answer(command, payload));
  });
  return true;
}

// Runs on a worker, possibly at the same time as another command, so it keeps its state in locals
// and works through the shared system_.
bridge::Reply PrinterService::answer(const std::string& command, const Json& payload) {
  if (command == "print_pdf_data") return print_data(payload);
  if (command == "print_pdf") return print_path(payload);
  if (command == "get_default_printer") {
    auto name = system_->default_printer();
    if (auto* e = std::get_if<std::string>(&name)) return bridge::reject(*e);
    const auto& value = std::get<std::optional<std::string>>(name);
    // Having no default printer is a normal answer here and gives null; print and capability
    // requests treat it differently.
    return value ? Json(*value) : Json(nullptr);
  }
  if (command == "get_printer_capabilities") return capabilities(payload);
  if (command == "get_printers" || command == "get_printer") {
    auto list = system_->printers();
    if (auto* e = std::get_if<std::string>(&list)) return bridge::reject(*e);
    const auto& printers = std::get<std::vector<PrinterInfo>>(list);
    if (command == "get_printers") {
      Json out = Json::array();
      for (const auto& p : printers) out.push_back(printer_json(p));
      return out;
    }
    // The list has been fetched by now, so an error of the print system is answered even when the
    // printer name is missing or invalid.
    auto wanted = printer_of(payload, "name");
    if (auto* e = std::get_if<std::string>(&wanted)) return bridge::reject(*e);
    const auto& name = std::get<std::optional<std::string>>(wanted);
    if (!name) return bridge::reject("get_printer needs a printer name");
    // The comparison is exact: asking for "pdf" does not find a queue called "PDF".
    for (const auto& p : printers)
      if (p.name == *name) return printer_json(p);
    return bridge::reject(no_such_printer(*name));
  }
  // get_jobs, get_job
  auto printer = printer_of(payload, "printer");
  if (auto* e = std::get_if<std::string>(&printer)) return bridge::reject(*e);
  const auto id = text_member(payload, "id");
  if (command == "get_job" && (!id || id->empty())) return bridge::reject("get_job needs a job id");
  // get_job hands over no printer and finds its job by id alone; a printer in its payload is still
  // checked for its form above.
  auto list = system_->jobs(command == "get_jobs" ? std::get<std::optional<std::string>>(printer) : std::nullopt);
  if (auto* e = std::get_if<std::string>(&list)) return bridge::reject(*e);
  const auto& jobs = std::get<std::vector<PrintJobInfo>>(list);
  if (command == "get_jobs") {
    Json out = Json::array();
    for (const auto& j : jobs) out.push_back(job_json(j));
    return out;
  }
  // id holds a value here, because get_job without one was rejected before the query.
  for (const auto& j : jobs)
    if (j.id == *id) return job_json(j);
  return bridge::reject("No print job " + *id + " is waiting");
}

// The settings the queue's driver offers; without a name, the default queue's.
bridge::Reply PrinterService::capabilities(const Json& payload) {
  // Settles the queue's name first, then looks it up in the printer list, so an unknown name gets
  // the common refusal text instead of whatever the options query would say. The default queue's
  // name goes through the same lookup.
  auto wanted = printer_of(payload, "name");
  if (auto* e = std::get_if<std::string>(&wanted)) return bridge::reject(*e);
  std::optional<std::string> name = std::get<std::optional<std::string>>(wanted);
  if (!name) {
    auto fallback = system_->default_printer();
    if (auto* e = std::get_if<std::string>(&fallback)) return bridge::reject(*e);
    name = std::get<std::optional<std::string>>(fallback);
    if (!name) return bridge::reject(kNoDefaultPrinter);
  }
  auto list = system_->printers();
  if (auto* e = std::get_if<std::string>(&list)) return bridge::reject(*e);
  const auto& printers = std::get<std::vector<PrinterInfo>>(list);
  if (std::none_of(printers.begin(), printers.end(), [&](const PrinterInfo& p) { return p.name == *name; }))
    return bridge::reject(no_such_printer(*name));
  auto options = system_->options(*name);
  if (auto* e = std::get_if<std::string>(&options)) return bridge::reject(*e);
  Json out = Json::array();
  for (const auto& o : std::get<std::vector<PrinterOption>>(options)) out.push_back(option_json(o));
  return Json{{"name", *name}, {"options", std::move(out)}};
}

bridge::Reply PrinterService::print_data(const Json& payload) {
  // The checks run before the temporary file is made, so a request that fails one of them leaves
  // nothing on disk.
  auto printer = printer_of(payload, "printerName");
  if (auto* e = std::get_if<std::string>(&printer)) return bridge::reject(*e);
  const auto data = text_member(payload, "data");
  if (!data || data->empty()) return bridge::reject("print_pdf_data needs the PDF as Base64 data");
  auto bytes = bridge::base64_decode(*data);
  if (!bytes) return bridge::reject("the print data is not valid Base64");
  if (!starts_pdf(*bytes)) return bridge::reject("Only PDF files are supported");
  auto options = cups_options_from_settings(text_member(payload, "settings").value_or(""));
  if (auto* e = std::get_if<std::string>(&options)) return bridge::reject(*e);

  std::string name = (temp_ / "platewise-print-XXXXXX.pdf").string();
  // mkstemps replaces the six X in place, so name holds the real path afterwards; 4 is the length
  // of the ".pdf" suffix it must leave alone.
  const int fd = ::mkstemps(name.data(), 4);  // 0600: only this user reads it
  if (fd < 0) return bridge::reject(std::string("could not make a temporary file for printing: ") + std::strerror(errno));
  // Stands before the write loop so that a failed write, a failed close and a refused submission
  // all remove the file.
  TempFile temp(name);
  std::size_t done = 0;
  // write may take less than it is given: of 10000 bytes it may accept 4096, and the next round
  // then starts at offset 4096 with 5904 left.
  while (done < bytes->size()) {
    const ssize_t n = ::write(fd, bytes->data() + done, bytes->size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // The text is taken before close, which may change errno.
      const std::string why = std::strerror(errno);
      ::close(fd);
      return bridge::reject("could not write the temporary file for printing: " + why);
    }
    done += static_cast<std::size_t>(n);
  }
  // Some file systems report a failed write only at close, so a PDF is not submitted until this
  // has succeeded.
  if (::close(fd) != 0) return bridge::reject(std::string("could not write the temporary file for printing: ") + std::strerror(errno));

  // The file is unlinked as this method returns, so submit must not return success while the print
  // system still needs it.
  if (auto error = system_->submit(std::get<std::optional<std::string>>(printer), temp.path(),
                                   std::get<CupsJobOptions>(options)))
    return bridge::reject(*error);
  return Json{{"success", true}, {"message", kSubmitted}};
}

bridge::Reply PrinterService::print_path(const Json& payload) {
  auto printer = printer_of(payload, "printerName");
  if (auto* e = std::get_if<std::string>(&printer)) return bridge::reject(*e);
  const auto path_text = text_member(payload, "path");
  if (!path_text || path_text->empty()) return bridge::reject("print_pdf needs the path of a PDF file");
  const fs::path path(*path_text);
  // A relative path would depend on the working directory of this process, which the sender cannot
  // know.
  if (path.is_relative()) return bridge::reject("the path " + *path_text + " is not absolute");
  std::ifstream in(path, std::ios::binary);
  if (!in) return bridge::reject("failed to read " + *path_text + ": " + std::strerror(errno));
  bridge::Bytes head(5);
  in.read(reinterpret_cast<char*>(head.data()), 5);
  // A file shorter than five bytes shrinks head to what was read, and starts_pdf then refuses it
  // by size.
  head.resize(static_cast<std::size_t>(in.gcount()));
  if (!starts_pdf(head)) return bridge::reject("Only PDF files are supported");
  auto options = cups_options_from_settings(text_member(payload, "settings").value_or(""));
  if (auto* e = std::get_if<std::string>(&options)) return bridge::reject(*e);

  if (auto error = system_->submit(std::get<std::optional<std::string>>(printer), path,
                                   std::get<CupsJobOptions>(options)))
    return bridge::reject(*error);
  // Reached only after submit has accepted the file; a rejected print leaves the sender's file in
  // place.
  if (payload.contains("removeAfterPrint") && payload["removeAfterPrint"] == true) {
    std::error_code ec;
    // With ec the call does not throw, and a failed removal is ignored because the job has already
    // been accepted.
    fs::remove(path, ec);
  }
  return Json{{"success", true}, {"message", kSubmitted}};
}

}  // namespace pw::services
