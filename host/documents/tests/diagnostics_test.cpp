#include "documents/diagnostics.hpp"

#include <gtest/gtest.h>

namespace {

using namespace pw::documents;

// Reports as the engine prints them for a template behind a one-line binding.
constexpr const char* kCallTrace =
    "error: unknown variable: g\n"
    "  \xE2\x94\x8C\xE2\x94\x80 main.typ:3:12\n"
    "  \xE2\x94\x82\n"
    "3 \xE2\x94\x82 #let f(x) = g(x)\n"
    "  \xE2\x94\x82             ^\n"
    "\n"
    "help: error occurred in this call of function `f`\n"
    "  \xE2\x94\x8C\xE2\x94\x80 main.typ:5:1\n"
    "  \xE2\x94\x82\n"
    "5 \xE2\x94\x82 #f(1)\n"
    "  \xE2\x94\x82  ^^^^\n"
    "\n";

// Three blocks are joined: a warning with its own help, an error with a call trace, and an error
// with a hint. The warning comes first so that a parser which keeps it, or hands its help to the
// next error, fails the size checks below.
TEST(Diagnostics, ReadsPlaceTraceAndHints) {
  const std::string report = std::string("warning: something harmless\n"
                                         "  \xE2\x94\x8C\xE2\x94\x80 main.typ:2:1\n"
                                         "\n"
                                         "help: error occurred in this call\n"
                                         "\n") +
                             kCallTrace +
                             "error: unknown variable: a-b\n"
                             "   \xE2\x94\x8C\xE2\x94\x80 main.typ:104:2\n"
                             "    \xE2\x94\x82\n"
                             "104 \xE2\x94\x82 #(a-b)\n"
                             "    \xE2\x94\x82   ^^^\n"
                             "    \xE2\x94\x82\n"
                             "    = hint: if you meant to use subtraction, try adding spaces around the minus sign\n"
                             "\n";
  // Two errors must come out of three headed blocks, because the warning yields no entry.
  const auto errors = read_engine_errors(report, 1);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].message, "unknown variable: g");
  ASSERT_TRUE(errors[0].span);
  EXPECT_EQ(errors[0].span->line, 2);
  EXPECT_EQ(errors[0].span->column, 13);
  // One entry, from the help below the error. The help under the warning has no place line and
  // must not be counted here.
  ASSERT_EQ(errors[0].trace.size(), 1u);
  EXPECT_EQ(errors[0].trace[0].message, "error occurred in this call of function `f`");
  EXPECT_EQ(errors[0].trace[0].span->line, 4);
  EXPECT_TRUE(errors[0].hints.empty());
  EXPECT_EQ(errors[1].span->line, 103);
  ASSERT_EQ(errors[1].hints.size(), 1u);
  EXPECT_EQ(errors[1].hints[0], "if you meant to use subtraction, try adding spaces around the minus sign");

  // The trace entry shifts like the error itself: 5:1 in the report is rendered as 4:2.
  EXPECT_EQ(render_diagnostics({errors[0]}),
            "[SourceDiagnostic { severity: Error, span: main.typ:2:13, message: \"unknown variable: g\", trace: "
            "[Spanned { v: \"error occurred in this call of function `f`\", span: main.typ:4:2 }], hints: [] }]");
}

// A message runs on over further lines until the place line, or until the blank line when there is
// no place.
TEST(Diagnostics, MessagesOfSeveralLinesAndNoPlace) {
  const auto errors = read_engine_errors(
      "error: panicked with: (\n"
      "  a: 1,\n"
      "  b: \"x\",\n"
      ")\n"
      "  \xE2\x94\x8C\xE2\x94\x80 main.typ:2:6\n"
      "  \xE2\x94\x82\n"
      "2 \xE2\x94\x82 #panic(d)\n"
      "\n"
      "error: failed to write PDF file (permission denied)\n"
      "\n",
      1);
  ASSERT_EQ(errors.size(), 2u);
  // The line feeds and the indentation inside the message are kept as they were. Rendering then
  // escapes them, so the answer below holds `\n` as two characters.
  EXPECT_EQ(errors[0].message, "panicked with: (\n  a: 1,\n  b: \"x\",\n)");
  // Without a place line the span stays empty, and rendering writes `detached` for it.
  EXPECT_FALSE(errors[1].span);
  EXPECT_EQ(render_diagnostics(errors),
            "[SourceDiagnostic { severity: Error, span: main.typ:1:7, message: \"panicked with: (\\n  a: 1,\\n  b: "
            "\\\"x\\\",\\n)\", trace: [], hints: [] }, SourceDiagnostic { severity: Error, span: detached, message: "
            "\"failed to write PDF file (permission denied)\", trace: [], hints: [] }]");
}

// Six different engine messages about files and packages must all collapse into one fixed text,
// which also keeps the scratch folder's path out of the answer.
TEST(Diagnostics, OtherFilesAndPackagesAreNotFound) {
  for (const char* message :
       {"file not found (searched at /tmp/platewise-typst-abc/world/logo.png)", "failed to load file (access denied)",
        "failed to load file (is a directory)", "file is not valid utf-8",
        "failed to download package (https://packages.typst.org/preview/cetz-0.1.0.tar.gz: Connection Failed)",
        "package not found (searched for @local/x:0.1.0)"}) {
    // The download notice stands ahead of the error, as progress output would, and must be skipped
    // without becoming an entry or part of the message.
    const auto errors = read_engine_errors(std::string("downloading @preview/cetz:0.1.0\nerror: ") + message +
                                               "\n  \xE2\x94\x8C\xE2\x94\x80 main.typ:2:7\n\n",
                                           1);
    ASSERT_EQ(errors.size(), 1u) << message;
    EXPECT_EQ(errors[0].message, "file not found (searched at .)") << message;
  }
  // The engine's hints about its project root go with the message they explain.
  const auto outside = read_engine_errors(
      "error: failed to load file (access denied)\n"
      "  \xE2\x94\x8C\xE2\x94\x80 main.typ:2:6\n"
      "  = hint: cannot read file outside of project root\n"
      "  = hint: you can adjust the project root with the --root argument\n\n",
      1);
  ASSERT_EQ(outside.size(), 1u);
  // Both hints speak of a project root, which means nothing once the message has been replaced, so
  // the list must be empty and not merely shorter.
  EXPECT_TRUE(outside[0].hints.empty());
  // Messages that only mention files are the engine's own.
  EXPECT_EQ(read_engine_errors("error: cyclic import\n\n", 1)[0].message, "cyclic import");
}

TEST(Diagnostics, EmptyListAndQuoting) {
  EXPECT_EQ(render_diagnostics({}), "[]");
  SourceDiagnostic d = plain_error("tab\there \\ \"q\" \x01");
  d.hints = {"one", "two"};
  EXPECT_EQ(render_diagnostics({d}),
            "[SourceDiagnostic { severity: Error, span: detached, message: \"tab\\there \\\\ \\\"q\\\" \\u{1}\", "
            "trace: [], hints: [\"one\", \"two\"] }]");
}

}  // namespace
