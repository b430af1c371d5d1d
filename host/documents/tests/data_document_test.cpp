/*
 * Checks how JSON text becomes template data, mostly by comparing the Typst code written for the
 * parsed value. Most cases therefore exercise the reader and the literal writer together, and a
 * few look at the parsed value directly. Rejected text and a real empty object both come out as
 * (:), so tests that must tell them apart use other values or inspect the dictionary.
 */
#include "documents/data_document.hpp"

#include <gtest/gtest.h>

#include "documents/typst_literal.hpp"

namespace {

using pw::documents::DataValue;
using pw::documents::read_data_document;
using pw::documents::typst_literal;

// The data as the template receives it, written as Typst code.
std::string seen(std::string_view json) { return typst_literal(read_data_document(json)); }

// Depth 2 gives [[]], with the innermost array empty.
std::string nested_arrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(DataDocument, NumbersKeepTheirKind) {
  // The cases sit on both sides of the signed 64-bit range. One above the maximum becomes a float,
  // and 18446744073709551615 rounds to the nearest double, which ends in 616. The minimum is
  // written as a subtraction because its digits without the sign do not fit a signed integer.
  struct Case {
    const char* json;
    const char* typst;
  } cases[] = {
      {"12500", "12500"},
      {"-1", "-1"},
      {"0", "0"},
      {"9223372036854775807", "9223372036854775807"},
      {"-9223372036854775808", "(-9223372036854775807 - 1)"},
      {"9223372036854775808", "9223372036854775808.0"},
      {"18446744073709551615", "18446744073709551616.0"},
      {"18446744073709551616", "18446744073709551616.0"},
      {"-9223372036854775809", "-9223372036854775808.0"},
      {"1.0", "1.0"},
      {"1e2", "100.0"},
      {"-2.5E-3", "-0.0025"},
      {"-0", "-0.0"},
      {"1e300", "1e+300"},
  };
  for (const auto& c : cases) EXPECT_EQ(seen(c.json), c.typst) << c.json;
  // These look at the stored type itself, so the literal writer cannot hide a wrong one.
  EXPECT_TRUE(std::holds_alternative<std::int64_t>(read_data_document("12500").value));
  EXPECT_TRUE(std::holds_alternative<double>(read_data_document("18446744073709551615").value));
  EXPECT_TRUE(std::holds_alternative<double>(read_data_document("1.0").value));
}

TEST(DataDocument, OtherValues) {
  EXPECT_EQ(seen("null"), "none");
  EXPECT_EQ(seen(" true "), "true");
  EXPECT_EQ(seen("false"), "false");
  EXPECT_EQ(seen("[]"), "()");
  // The comma matters: in Typst (1) is just the number 1 in parentheses.
  EXPECT_EQ(seen("[1]"), "(1,)");
  EXPECT_EQ(seen("[1,\"2\",null]"), "(1, \"2\", none)");
  EXPECT_EQ(seen("{}"), "(:)");
  // The members come out sorted, so items stands before master although it was given second.
  EXPECT_EQ(seen(R"({"master":{"amount":12500},"items":[]})"), R"(("items": (), "master": ("amount": 12500)))");
  // Escapes are resolved, then written the way Typst reads them.
  EXPECT_EQ(seen(R"("a\"b\\c\nd\te\u0001f\u00e9")"), "\"a\\\"b\\\\c\\nd\\te\\u{1}f\xC3\xA9\"");
  EXPECT_EQ(seen(R"("#let x = 1 ] ) // not code")"), R"("#let x = 1 ] ) // not code")");
  // Characters the engine takes as line breaks never stand raw in the data line.
  EXPECT_EQ(seen(R"("a\u0085b\u2028c\u2029d\u000be\u000cf\u2027")"),
            "\"a\\u{85}b\\u{2028}c\\u{2029}d\\u{b}e\\u{c}f\xE2\x80\xA7\"");
}

TEST(DataDocument, KeysAscendByUtf8Bytes) {
  // "é" (C3 A9) sorts after every ASCII key; "Z" before "a".
  EXPECT_EQ(seen(R"({"b":1,"a":2,"C":3,"é":4,"Z":5,"":6})"), R"(("": 6, "C": 3, "Z": 5, "a": 2, "b": 1, "é": 4))");
  // Of a repeated key the last value counts.
  EXPECT_EQ(seen(R"({"a":1,"b":2,"a":3})"), R"(("a": 3, "b": 2))");
}

TEST(DataDocument, InvalidTextGivesAnEmptyDictionary) {
  // Among these are a leading zero, a byte-order mark, a byte that is not UTF-8, a number too
  // large for a double and half of a surrogate pair.
  for (const char* bad : {"", " ", "{", "[1,2", "{} {}", "1 2", "{}x", "[1,]", "{'a':1}", "nul", "01",
                          "\xEF\xBB\xBF{}", "\"\xFF\"", "1e400", "[1] // comment", "\"\\ud800\""}) {
    const auto v = read_data_document(bad);
    const auto* dict = std::get_if<DataValue::Dict>(&v.value);
    // Stops the test here on a value of another type, since the next check uses the pointer.
    ASSERT_NE(dict, nullptr) << bad;
    EXPECT_TRUE(dict->empty()) << bad;
  }
  EXPECT_EQ(seen("{}\r\n\t "), "(:)");
  // A result other than (:) proves that text with white space around it was really accepted.
  EXPECT_EQ(seen("\n[2]\n"), "(2,)");
}

TEST(DataDocument, NestingStopsAt127Levels) {
  const std::string deepest_allowed = seen(nested_arrays(127));
  EXPECT_EQ(deepest_allowed.substr(0, 3), "(((");
  // Refused text would give (:), so this shows that level 127 was read.
  EXPECT_NE(deepest_allowed, "(:)");
  EXPECT_EQ(seen(nested_arrays(128)), "(:)");
  std::string closing;
  // Each array of one element closes with a comma and a parenthesis.
  for (int i = 0; i < 126; ++i) closing += ",)";
  // An object counts as a level too: 126 arrays and the object make 127, and one more array makes
  // 128.
  EXPECT_EQ(seen(std::string(126, '[') + "{}" + std::string(126, ']')), std::string(126, '(') + "(:)" + closing);
  EXPECT_EQ(seen(std::string(127, '[') + "{}" + std::string(127, ']')), "(:)");
  // The builder refuses the bracket at level 128, so the remaining ones are not stored.
  EXPECT_EQ(seen(std::string(100000, '[')), "(:)");
}

TEST(DataDocument, BindingLineStandsAlone) {
  const auto line = pw::documents::data_binding_line(read_data_document(R"({"x":1})"));
  // The right side still sees the engine's own sys, which is how version survives the new binding.
  // The line break at the end lets the template start on a line of its own.
  EXPECT_EQ(line, "#let sys = (inputs: (data: (\"x\": 1)), version: sys.version)\n");
}

}  // namespace
