// Runs the real typst program through the compiler.

#include "documents/typst_compiler.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

using namespace pw::documents;
using namespace std::chrono_literals;

// Holds the settings that the helpers hand to a new compiler on each call, so a test changes
// settings_ first and then compiles. SetUp reads them afresh for every test, and a lowered limit
// does not reach the next one.
class Engine : public ::testing::Test {
 protected:
  void SetUp() override {
    // A private temporary folder shows whether every call cleans up.
    char pattern[] = "/tmp/pw-documents-test-XXXXXX";
    // mkdtemp writes the final name over the X's, so the pattern must be a writable array.
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    tmp_ = pattern;
    ::setenv("TMPDIR", tmp_.c_str(), 1);
    settings_ = EngineSettings::from_environment();
    // A fatal failure in SetUp skips the test body, so a missing engine is reported with its path
    // instead of as a row of wrong rejections.
    ASSERT_TRUE(std::filesystem::exists(settings_.program)) << settings_.program;
  }
  void TearDown() override {
    // Must come before remove_all, which would hide a folder left behind.
    EXPECT_TRUE(std::filesystem::is_empty(tmp_)) << "a compilation left its folder behind";
    std::filesystem::remove_all(tmp_);
    ::unsetenv("TMPDIR");
  }

  // Flattens the result into one string, so a test can compare success and failure alike: the
  // rejection text, or "(compiled)" when there is none.
  std::string rejection_pdf(const std::string& source, std::optional<std::string> data = std::nullopt) {
    TypstCompiler compiler(settings_);
    auto r = compiler.compile_pdf(source, data);
    if (auto* e = std::get_if<CompileError>(&r)) return e->message;
    return "(compiled)";
  }
  std::string rejection_svg(const std::string& source, std::optional<std::string> data = std::nullopt) {
    TypstCompiler compiler(settings_);
    auto r = compiler.compile_svg(source, data);
    if (auto* e = std::get_if<CompileError>(&r)) return e->message;
    return "(compiled)";
  }

  std::filesystem::path tmp_;
  EngineSettings settings_;
};

// Counts matches that do not overlap, since the search resumes behind the whole piece.
std::size_t count(const std::string& text, const std::string& piece) {
  std::size_t n = 0;
  for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size())) ++n;
  return n;
}

// The complete rejection for a single error without trace or hints. The message goes in unescaped,
// so it suits only texts without quotes, backslashes or other characters that the real rendering
// escapes.
std::string one_error(const std::string& span, const std::string& message) {
  return std::string(kCompileFailed) + "[SourceDiagnostic { severity: Error, span: " + span + ", message: \"" +
         message + "\", trace: [], hints: [] }]";
}

TEST_F(Engine, PdfAndSvgOfPages) {
  TypstCompiler compiler(settings_);
  auto pdf = compiler.compile_pdf("= Kitchen order\nTable 4\n", R"({"items":[]})");
  // The streamed std::get runs only when the assertion fails, which is when the variant does hold
  // a CompileError.
  ASSERT_TRUE(std::holds_alternative<pw::bridge::Bytes>(pdf)) << std::get<CompileError>(pdf).message;
  const auto& bytes = std::get<pw::bridge::Bytes>(pdf);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 5), "%PDF-");

  auto svg = compiler.compile_svg("= One\n#pagebreak()\nTwo\n#pagebreak()\nThree", std::nullopt);
  ASSERT_TRUE(std::holds_alternative<std::string>(svg)) << std::get<CompileError>(svg).message;
  const auto& text = std::get<std::string>(svg);
  EXPECT_EQ(text.substr(0, 5), "<svg ");
  EXPECT_EQ(text.substr(text.size() - 6), "</svg>");
  // Three pages make three <svg> elements joined by a newline, hence two joins, and each element
  // carries its own namespace.
  EXPECT_EQ(count(text, "<svg "), 3u);
  EXPECT_EQ(count(text, "</svg>\n<svg "), 2u);
  EXPECT_EQ(count(text, "xmlns=\"http://www.w3.org/2000/svg\""), 3u);

  // A font nobody has is only a warning: the document is answered, the warning lost.
  EXPECT_EQ(rejection_pdf("#set text(font: \"No Such Face\")\nTable 4"), "(compiled)");
  EXPECT_EQ(rejection_svg("#set text(font: \"No Such Face\")\nTable 4"), "(compiled)");

  // A template saved with a byte-order mark still starts with its heading.
  auto plain = compiler.compile_svg("= Title\n", std::nullopt);
  auto marked = compiler.compile_svg("\xEF\xBB\xBF= Title\n", std::nullopt);
  ASSERT_TRUE(std::holds_alternative<std::string>(marked));
  EXPECT_EQ(std::get<std::string>(marked), std::get<std::string>(plain));
}

TEST_F(Engine, ErrorsNameTheTemplatesOwnLines) {
  // The place is the opening bracket: nine characters of "#let h = [" stand before it, so its
  // 1-based column is 10.
  const std::string syntax = one_error("main.typ:2:10", "unclosed delimiter");
  EXPECT_EQ(rejection_pdf("Ticket\n#let h = [\n"), syntax);
  EXPECT_EQ(rejection_svg("Ticket\n#let h = [\n"), syntax);
  EXPECT_EQ(rejection_pdf("#image(\"logo.png\")"), one_error("main.typ:1:8", "file not found (searched at .)"));
  EXPECT_EQ(rejection_svg("\n#read(\"..\")"), one_error("main.typ:2:7", "file not found (searched at .)"));
  // Data holding characters the engine counts as line breaks moves no line.
  EXPECT_EQ(rejection_svg("A\n#panic(sys.inputs.data.len())", "\"\\u0085\\u2028\\u2029\\u000b\\u000c\\r\""),
            one_error("main.typ:2:7", "panicked with: 11"));
  EXPECT_EQ(rejection_svg("A\n#let f(x) = x + \"a\"\n#f(1)"),
            std::string(kCompileFailed) +
                "[SourceDiagnostic { severity: Error, span: main.typ:2:13, message: \"cannot add integer and string\", "
                "trace: [Spanned { v: \"error occurred in this call of function `f`\", span: main.typ:3:2 }], "
                "hints: [] }]");
}

TEST_F(Engine, OnlyTheTemplateIsReachable) {
  const std::string not_found = "message: \"file not found (searched at .)\"";
  for (const char* source : {"#read(\"/etc/passwd\")", "#include \"other.typ\"", "#read(\"../out/document.pdf\")",
                             "#read(\"../home\")", "#import \"@preview/cetz:0.1.0\": *",
                             "#import \"@local/mine:0.1.0\": *", "#image(\"/etc/hostname\")"}) {
    // Only the prefix and the message are compared, because the place differs from source to
    // source.
    const auto text = rejection_svg(source);
    EXPECT_EQ(text.rfind(kCompileFailed, 0), 0u) << source << "\n" << text;
    EXPECT_NE(text.find(not_found), std::string::npos) << source << "\n" << text;
  }
}

TEST_F(Engine, DataReachesTheTemplateAsConverted) {
  // (:) is Typst's empty dictionary. The template panics on anything else, so "(compiled)" shows
  // that absent data, {}, cut-off JSON and two values in a row all arrive as an empty dictionary.
  const std::string empty = "#if sys.inputs.data != (:) { panic(sys.inputs.data) }\nempty";
  for (std::optional<std::string> data : {std::optional<std::string>{}, std::optional<std::string>{"{}"},
                                          std::optional<std::string>{"{"}, std::optional<std::string>{"{} {}"}})
    EXPECT_EQ(rejection_pdf(empty, data), "(compiled)") << data.value_or("(absent)");
  // null is valid JSON and stays apart from absent data: it arrives as none.
  EXPECT_EQ(rejection_svg("#assert.eq(sys.inputs.data, none)", "null"), "(compiled)");

  // The assertions run inside the template, so a wrong conversion comes back as a rejection that
  // names the line. The smallest integer is written as a subtraction because 9223372036854775808
  // alone does not fit Typst's signed 64-bit int.
  const std::string checks =
      "#let d = sys.inputs.data\n"
      "#assert.eq(type(d.master.amount), int)\n"
      "#assert.eq(d.master.amount, 12500)\n"
      "#assert.eq(type(sys.version), version)\n"
      "#assert.eq(d.items, ())\n"
      "#assert.eq(type(d.big), float)\n"
      "#assert.eq(d.neg, -1)\n"
      "#assert.eq(type(d.f), float)\n"
      "#assert.eq(type(d.e), float)\n"
      "#assert.eq(d.e, 100.0)\n"
      "#assert.eq(d.n, none)\n"
      "#assert.eq(d.min, -9223372036854775807 - 1)\n"
      "#assert.eq(d.s, \"line\\none \\\"quoted\\\" \\\\\")\n"
      "#assert.eq(d.keys(), (\"C\", \"a\", \"b\", \"big\", \"e\", \"f\", \"items\", \"master\", \"min\", \"n\", "
      "\"neg\", \"s\", \"\xC3\xA9\"))\n"
      "= Checked\n";
  // The keys are given out of order, and the template expects them sorted by bytes: "C" before
  // "a", and "é" last. 18446744073709551615 exceeds a signed 64-bit integer, so it is expected as
  // a float.
  EXPECT_EQ(rejection_pdf(checks, R"({"master":{"amount":12500},"items":[],"big":18446744073709551615,"neg":-1,)"
                                  R"("f":1.0,"e":1e2,"n":null,"b":1,"a":2,"C":3,"é":4,"min":-9223372036854775808,)"
                                  R"("s":"line\none \"quoted\" \\"})"),
            "(compiled)");
}

TEST_F(Engine, TheDeepestDataReachesTheTemplate) {
  // 127 nested arrays, the innermost empty. The template counts the outermost as 1 and adds one
  // for each step inward, so it must stop at 127.
  const std::string deepest = std::string(127, '[') + std::string(127, ']');
  EXPECT_EQ(rejection_svg("#let v = sys.inputs.data\n#let n = 1\n"
                          "#while type(v) == array and v.len() > 0 { v = v.at(0); n += 1 }\n"
                          "#assert.eq(n, 127)",
                          deepest),
            "(compiled)");
}

TEST_F(Engine, AStuckTemplateIsStopped) {
  // Exactly 1000 ms, which the message words as "1 second" in the singular.
  settings_.time_limit = 1s;
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(rejection_svg("#for i in range(100000) { for j in range(100000) { } }"),
            one_error("detached", "the compilation was stopped after 1 second"));
  // The loop would run for hours; a busy machine may still be slow to kill and reap.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 15s);
}

TEST_F(Engine, ATemplateThatKeepsGrowingFailsAtTheMemoryLimit) {
  // The rejection below repeats this limit as 768, so the two numbers must change together.
  settings_.memory_limit = std::size_t{768} * 1024 * 1024;
  // Each pass doubles the array, so forty passes would need 2^40 elements, far beyond the limit.
  const std::string doubling = "#let xs = (1,)\n#for i in range(40) { xs = xs + xs }\n#xs.len()";
  EXPECT_EQ(rejection_pdf(doubling),
            one_error("detached", "the compilation was stopped when it needed more than its memory limit of 768 MB"));
  // RUSAGE_CHILDREN covers the children already waited for, and its ru_maxrss is that of the
  // largest one, not a sum. Linux gives it in KiB, hence the factor 1024. Engines that earlier
  // tests ran in this process count too.
  rusage usage{};
  ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &usage), 0);
  EXPECT_LE(static_cast<std::size_t>(usage.ru_maxrss) * 1024, settings_.memory_limit);  // the largest engine so far
  // An ordinary template compiles within the default limit.
  settings_ = EngineSettings::from_environment();
  EXPECT_EQ(rejection_pdf("= Invoice\n#table(columns: 3, ..range(300).map(str))"), "(compiled)");
}

// Each template panics with the number from its own data, so data mixed up between simultaneous
// calls would show as a wrong number in an answer.
TEST_F(Engine, CallsRunAtOnceAndKeepTheirOwnData) {
  constexpr int kCalls = 6;
  // Sized before the threads start: each thread writes only its own element and the vector never
  // grows, so no lock is needed.
  std::vector<std::string> answers(kCalls);
  std::vector<std::thread> threads;
  for (int i = 0; i < kCalls; ++i)
    threads.emplace_back([&, i] {
      answers[i] = rejection_svg("#panic(sys.inputs.data.n)", "{\"n\": " + std::to_string(i) + "}");
    });
  // The answers may be read only after every thread has been joined.
  for (auto& t : threads) t.join();
  for (int i = 0; i < kCalls; ++i)
    EXPECT_EQ(answers[i], one_error("main.typ:1:7", "panicked with: " + std::to_string(i)));
}

TEST_F(Engine, AMissingEngineIsNamed) {
  // Set after SetUp has checked the real engine. The path lies in the fresh temporary folder, so
  // nothing can be there, and the rejection must name it in full.
  settings_.program = tmp_ / "no-typst-here";
  EXPECT_EQ(rejection_pdf("x"), one_error("detached", "the Typst engine was not found at " + settings_.program.string() +
                                                          " (PLATEWISE_TYPST names the typst program)"));
}

}  // namespace
