#include "documents/data_document.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

namespace pw::documents {

namespace {

using Json = nlohmann::json;

// Builds the value tree while the reader walks the text, so that the depth
// limit stops the reader before anything deeper is allocated.
class TreeBuilder final : public nlohmann::json_sax<Json> {
 public:
  bool null() override { return put(DataValue{}); }
  bool boolean(bool v) override { return put(DataValue{v}); }
  bool number_integer(number_integer_t v) override {
    // Non-negative integers arrive as unsigned, so a signed zero was "-0",
    // which is a float like any negative zero.
    if (v == 0) return put(DataValue{-0.0});
    return put(DataValue{static_cast<std::int64_t>(v)});
  }
  bool number_unsigned(number_unsigned_t v) override {
    if (v <= static_cast<number_unsigned_t>(INT64_MAX)) return put(DataValue{static_cast<std::int64_t>(v)});
    return put(DataValue{static_cast<double>(v)});
  }
  bool number_float(number_float_t v, const string_t&) override {
    // A number too large for a double is not a valid document.
    if (!std::isfinite(v)) return false;
    return put(DataValue{static_cast<double>(v)});
  }
  bool string(string_t& v) override { return put(DataValue{std::move(v)}); }
  bool binary(binary_t&) override { return false; }

  bool start_object(std::size_t) override { return open(DataValue{DataValue::Dict{}}); }
  bool key(string_t& k) override {
    pending_keys_.back() = std::move(k);
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(DataValue{DataValue::Array{}}); }
  bool end_array() override { return close(); }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

  std::optional<DataValue> take() { return std::move(result_); }

 private:
  bool open(DataValue container) {
    if (static_cast<int>(stack_.size()) >= kMaxDataDepth) return false;
    stack_.push_back(std::move(container));
    pending_keys_.emplace_back();
    return true;
  }

  bool close() {
    DataValue done = std::move(stack_.back());
    stack_.pop_back();
    pending_keys_.pop_back();
    if (auto* dict = std::get_if<DataValue::Dict>(&done.value)) sort_members(*dict);
    return put(std::move(done));
  }

  // Ascending byte order of the UTF-8 keys; of repeated keys the last wins.
  static void sort_members(DataValue::Dict& dict) {
    std::stable_sort(dict.begin(), dict.end(), [](const DataMember& a, const DataMember& b) {
      return a.key < b.key;  // std::string compares bytes as unsigned
    });
    DataValue::Dict unique;
    unique.reserve(dict.size());
    for (auto& m : dict) {
      if (!unique.empty() && unique.back().key == m.key) unique.back().value = std::move(m.value);
      else unique.push_back(std::move(m));
    }
    dict = std::move(unique);
  }

  bool put(DataValue v) {
    if (stack_.empty()) {
      result_ = std::move(v);
      return true;
    }
    auto& top = stack_.back().value;
    if (auto* array = std::get_if<DataValue::Array>(&top)) array->push_back(std::move(v));
    else std::get<DataValue::Dict>(top).push_back(DataMember{pending_keys_.back(), std::move(v)});
    return true;
  }

  std::vector<DataValue> stack_;
  std::vector<std::string> pending_keys_;
  std::optional<DataValue> result_;
};

}  // namespace

DataValue read_data_document(std::string_view text) {
  // The reader would skip a byte-order mark; a JSON text may not start with one.
  if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
      static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF)
    return empty_dict();
  TreeBuilder builder;
  // Strict: only white space may follow the one value.
  const bool ok = Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json, true,
                                  false);
  if (!ok) return empty_dict();
  auto value = builder.take();
  return value ? std::move(*value) : empty_dict();
}

}  // namespace pw::documents
