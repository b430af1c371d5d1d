#include "documents/typst_literal.hpp"

#include <charconv>
#include <cstdio>

namespace pw::documents {

namespace {

void write_float(double v, std::string& out) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  std::string text(buf, ec == std::errc{} ? end : buf);
  // Typst reads digits alone as an integer.
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  out += text;
}

void write_int(std::int64_t v, std::string& out) {
  // The smallest integer has no literal: its digits alone overflow.
  if (v == INT64_MIN) {
    out += "(-9223372036854775807 - 1)";
    return;
  }
  out += std::to_string(v);
}

void write(const DataValue& value, std::string& out) {
  struct Writer {
    std::string& out;
    void operator()(std::monostate) const { out += "none"; }
    void operator()(bool b) const { out += b ? "true" : "false"; }
    void operator()(std::int64_t i) const { write_int(i, out); }
    void operator()(double d) const { write_float(d, out); }
    void operator()(const std::string& s) const { out += typst_string(s); }
    void operator()(const DataValue::Array& a) const {
      out += '(';
      for (std::size_t i = 0; i < a.size(); ++i) {
        if (i) out += ", ";
        write(a[i], out);
      }
      // A single element needs the comma, or the parentheses only group it.
      if (a.size() == 1) out += ',';
      out += ')';
    }
    void operator()(const DataValue::Dict& d) const {
      if (d.empty()) {
        out += "(:)";
        return;
      }
      out += '(';
      for (std::size_t i = 0; i < d.size(); ++i) {
        if (i) out += ", ";
        // Keys are always quoted: most JSON keys are not identifiers.
        out += typst_string(d[i].key);
        out += ": ";
        write(d[i].value, out);
      }
      out += ')';
    }
  };
  std::visit(Writer{out}, value.value);
}

}  // namespace

std::string typst_string(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const auto u = static_cast<unsigned char>(c);
    // The engine also counts U+0085, U+2028 and U+2029 as line breaks; raw
    // in the data line they would shift every line the template's errors name.
    if (u == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x85) {
      out += "\\u{85}";
      ++i;
      continue;
    }
    if (u == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
        (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
      out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u{2028}" : "\\u{2029}";
      i += 2;
      continue;
    }
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (u < 0x20 || u == 0x7f) {
          char buf[16];
          std::snprintf(buf, sizeof buf, "\\u{%x}", u);
          out += buf;
        } else {
          out += c;
        }
    }
  }
  out += '"';
  return out;
}

std::string typst_literal(const DataValue& value) {
  std::string out;
  write(value, out);
  return out;
}

std::string data_binding_line(const DataValue& data) {
  // The engine's own `sys.version` stays readable beside the data.
  return "#let sys = (inputs: (data: " + typst_literal(data) + "), version: sys.version)\n";
}

}  // namespace pw::documents
