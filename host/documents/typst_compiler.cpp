/*
 * Turns a Typst template plus optional data into a PDF or joined SVG text by running the engine as
 * a child process. The public methods all go through run_engine, which fills a scratch folder,
 * starts the child and sorts its ending into an error or a finished run. The caller then reads the
 * output files, so the finished run, which owns the folder, has to stay alive until that reading
 * is done. Failures come back as a CompileError value whose text starts with one of two prefixes,
 * for compilation or for PDF export.
 */
#include "documents/typst_compiler.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string_view>
#include <unistd.h>

#include "documents/data_document.hpp"
#include "documents/diagnostics.hpp"
#include "documents/scratch_folder.hpp"
#include "documents/typst_literal.hpp"
#include "process/child_process.hpp"

namespace pw::documents {

namespace fs = std::filesystem;
using process::ChildOutcome;
using process::ChildRequest;

namespace {

// Picks the engine's output arguments and also decides which prefix a failed write gets.
enum class Output { Pdf, Svg };

// Lines the service writes ahead of the template (the data binding).
constexpr int kLinesBefore = 1;

// A loopback port nothing listens on: any download fails at once.
constexpr const char* kDeadProxy = "http://127.0.0.1:9";

CompileError compile_failed(std::vector<SourceDiagnostic> errors) {
  return CompileError{kCompileFailed + render_diagnostics(errors)};
}

// Wraps a plain text as a single diagnostic, so the host's own failures are rendered the same way
// as the engine's.
CompileError compile_failed(std::string message) { return compile_failed({plain_error(std::move(message))}); }

CompileError export_failed(std::vector<SourceDiagnostic> errors) {
  return CompileError{kExportFailed + render_diagnostics(errors)};
}

// The engine skips a byte-order mark at the start of a file; behind the
// data line it would be text, and a first-line heading no heading.
std::string_view without_bom(std::string_view source) {
  // substr cuts at the end of a shorter source instead of throwing, so an empty or two-byte
  // template simply compares unequal.
  if (source.substr(0, 3) == "\xEF\xBB\xBF") source.remove_prefix(3);
  return source;
}

// Writes the two parts back to back with no separator; the line feed between data and template has
// to come from the end of `a`.
bool write_file(const fs::path& path, std::string_view a, std::string_view b) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(a.data(), static_cast<std::streamsize>(a.size()));
  f.write(b.data(), static_cast<std::streamsize>(b.size()));
  // One check is enough: a failed open or write leaves the stream in a failed state, later writes
  // do nothing, and the flush brings out errors still held in the buffer.
  return static_cast<bool>(f.flush());
}

// An empty file counts as a successful read, so a caller that needs content must test for that
// itself.
bool read_file(const fs::path& path, std::string& into) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  into.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  return !f.bad();
}

// Text made only of spaces and line ends becomes empty, which run_engine relies on to choose its
// fallback message.
std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  return s;
}

// What a finished run of the engine left behind.
struct EngineRun {
  // Held here so that the folder's ownership travels with the result; out_dir is only a path
  // inside it.
  ScratchFolder folder;
  fs::path out_dir;
};

// Yields an EngineRun only when the engine exited with status 0. It does not look at the output
// folder, so each caller checks that the expected files are there.
std::variant<EngineRun, CompileError> run_engine(const EngineSettings& settings, const std::string& source,
                                                 const std::optional<std::string>& data, Output output,
                                                 std::shared_ptr<const process::StopSignal> stop = nullptr) {
  if (::access(settings.program.c_str(), X_OK) != 0)
    return compile_failed("the Typst engine was not found at " + settings.program.string() +
                          " (PLATEWISE_TYPST names the typst program)");
  std::string error;
  auto folder = ScratchFolder::create("platewise-typst-", error);
  if (!folder) return compile_failed(error);
  // The template's root holds nothing but main.typ; output and the engine's
  // home (cache, downloads) lie beside it, out of the template's reach.
  const fs::path world = folder->path() / "world";
  const fs::path out = folder->path() / "out";
  const fs::path home = folder->path() / "home";
  std::error_code ec;
  for (const auto& dir : {world, out, home}) {
    fs::create_directory(dir, ec);
    if (ec) return compile_failed("cannot prepare the compilation folder: " + ec.message());
  }
  // Without data the template is bound to an empty JSON object, so the binding line is written in
  // every case and the line offset stays the same.
  const DataValue value = read_data_document(data.value_or("{}"));
  if (!write_file(world / "main.typ", data_binding_line(value), without_bom(source)))
    return compile_failed("cannot write the template to " + world.string());

  ChildRequest request;
  request.program = settings.program;
  request.working_dir = world;
  request.time_limit = settings.time_limit;
  request.memory_limit = settings.memory_limit;
  request.stop = std::move(stop);
  request.args = {"compile", "--root", world.string(), "--diagnostic-format", "human"};
  for (const auto& dir : settings.user_font_dirs) {
    // The error_code overload makes a missing or unreadable font folder a plain false, so it is
    // skipped and the compilation goes on.
    if (fs::is_directory(dir, ec)) {
      request.args.push_back("--font-path");
      request.args.push_back(dir.string());
    }
  }
  if (output == Output::Svg) {
    // main.typ is relative and is found because the child's working directory is `world`. The
    // engine replaces {n} with the page number, giving one file per page, and svg_pages depends on
    // this name pattern.
    request.args.insert(request.args.end(), {"-f", "svg", "main.typ", (out / "page-{n}.svg").string()});
  } else {
    request.args.insert(request.args.end(), {"-f", "pdf", "main.typ", (out / "document.pdf").string()});
  }
  const std::string h = home.string();
  // Once request.env is set, run_child passes this list alone and not the host's environment, so a
  // variable the engine needs must be listed here or in passed_env.
  std::vector<std::string> env = {"HOME=" + h,
                                   "XDG_CACHE_HOME=" + h + "/.cache",
                                   "XDG_DATA_HOME=" + h + "/.local/share",
                                   "XDG_CONFIG_HOME=" + h + "/.config",
                                   std::string("HTTPS_PROXY=") + kDeadProxy,
                                   std::string("https_proxy=") + kDeadProxy,
                                   std::string("HTTP_PROXY=") + kDeadProxy,
                                   std::string("http_proxy=") + kDeadProxy,
                                   std::string("ALL_PROXY=") + kDeadProxy,
                                   std::string("all_proxy=") + kDeadProxy};
  env.insert(env.end(), settings.passed_env.begin(), settings.passed_env.end());
  request.env = std::move(env);

  // Blocks until the child has ended, the time limit has passed or the stop signal is raised. The
  // memory text is looked for before the switch, since an abort would otherwise be reported as an
  // unexpected signal.
  ChildOutcome outcome = process::run_child(request);
  // Out of its memory the engine aborts ("memory allocation of N bytes failed").
  if ((outcome.end == ChildOutcome::End::Signalled || outcome.end == ChildOutcome::End::Exited) &&
      outcome.err.find("memory allocation of ") != std::string::npos)
    return compile_failed("the compilation was stopped when it needed more than its memory limit of " +
                          std::to_string(settings.memory_limit / (1024 * 1024)) + " MB");
  // Every case but Exited returns, so outcome.code below is an exit status and not a signal
  // number.
  switch (outcome.end) {
    case ChildOutcome::End::NotStarted:
    case ChildOutcome::End::NotSeen:
      return compile_failed(outcome.failure);
    case ChildOutcome::End::TimedOut:
      return compile_failed("the compilation was stopped after " + describe_seconds(settings.time_limit));
    case ChildOutcome::End::Stopped:
      return compile_failed(kReplacedByNewer);
    case ChildOutcome::End::Signalled:
      return compile_failed("the Typst engine stopped unexpectedly (signal " + std::to_string(outcome.code) + ")");
    case ChildOutcome::End::Exited:
      break;
  }
  if (outcome.code != 0) {
    auto errors = read_engine_errors(outcome.err, kLinesBefore);
    // With no diagnostic recognised, the engine's raw error text is passed on; if that is blank
    // too, the exit status is named. Returning here also matters below, because all_of is true for
    // an empty list.
    if (errors.empty()) {
      auto text = trimmed(outcome.err);
      return compile_failed(text.empty() ? "the Typst engine failed with exit status " + std::to_string(outcome.code)
                                         : text);
    }
    // The engine writes the file after compiling; failing that is the export's fault.
    const bool writing = std::all_of(errors.begin(), errors.end(), [](const SourceDiagnostic& e) {
      // rfind with position 0 tests the prefix only, so a message that merely contains these words
      // further on does not match.
      return e.message.rfind("failed to write", 0) == 0;
    });
    // One ordinary error among the diagnostics makes the whole failure a compile error. SVG output
    // takes that route as well, since the export prefix speaks of a PDF.
    if (writing && output == Output::Pdf) return export_failed(std::move(errors));
    return compile_failed(std::move(errors));
  }
  return EngineRun{std::move(*folder), out};
}

// The page files in page order ("page-{n}.svg", n from 1).
std::vector<fs::path> svg_pages(const fs::path& dir) {
  std::vector<std::pair<long, fs::path>> pages;
  std::error_code ec;
  // A folder that cannot be opened gives an empty range, which the caller reports as no page
  // written.
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("page-", 0) != 0 || entry.path().extension() != ".svg") continue;
    // Drops the 5 characters of "page-" and the 4 of ".svg": "page-12.svg" has 11, leaving the 2
    // of "12". The checks above guarantee at least 9, so the length cannot wrap below zero.
    const std::string digits = name.substr(5, name.size() - 5 - 4);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    pages.emplace_back(std::stol(digits), entry.path());
  }
  // Pairs compare by number first, so page 2 comes before page 10, which sorting by file name
  // would reverse.
  std::sort(pages.begin(), pages.end());
  std::vector<fs::path> paths;
  for (auto& p : pages) paths.push_back(std::move(p.second));
  return paths;
}

}  // namespace

std::variant<bridge::Bytes, CompileError> TypstCompiler::compile_pdf(const std::string& source,
                                                                     const std::optional<std::string>& data) {
  auto run = run_engine(settings_, source, data, Output::Pdf);
  if (auto* err = std::get_if<CompileError>(&run)) return std::move(*err);
  const auto& done = std::get<EngineRun>(run);
  std::string pdf;
  // Exit status 0 alone is not taken as proof of a document: a missing, unreadable or empty file
  // is an export failure.
  if (!read_file(done.out_dir / "document.pdf", pdf) || pdf.empty())
    return export_failed({plain_error("the engine wrote no PDF file")});
  return bridge::Bytes(pdf.begin(), pdf.end());
}

std::variant<std::string, CompileError> TypstCompiler::compile_svg(const std::string& source,
                                                                   const std::optional<std::string>& data) {
  // With a null stop signal only the time limit can cut the run short.
  return compile_preview_svg(source, data, nullptr);
}

std::variant<std::string, CompileError> TypstCompiler::compile_preview_svg(
    const std::string& source, const std::optional<std::string>& data, std::shared_ptr<const process::StopSignal> stop) {
  auto run = run_engine(settings_, source, data, Output::Svg, std::move(stop));
  if (auto* err = std::get_if<CompileError>(&run)) return std::move(*err);
  const auto& done = std::get<EngineRun>(run);
  const auto pages = svg_pages(done.out_dir);
  if (pages.empty()) return compile_failed("the engine wrote no SVG page");
  std::string joined;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    std::string page;
    // One unreadable page rejects the whole result, so a caller does not receive a document with a
    // gap. The message counts from 1, as the file names do.
    if (!read_file(pages[i], page)) return compile_failed("cannot read the SVG of page " + std::to_string(i + 1));
    // Each page is one document with no line feed after it; pages are
    // joined by exactly one.
    while (!page.empty() && page.back() == '\n') page.pop_back();
    // Put before every page but the first, so the joined text does not end in a line feed: "A\n"
    // and "B\n" become "A\nB".
    if (i) joined += '\n';
    joined += page;
  }
  return joined;
}

}  // namespace pw::documents
