/*
 * Keeps documents in a JSON object owned by the caller, so every set or remove changes the
 * caller's data directly; nothing is saved to disk here. Paths are checked and turned into keys
 * first, then typed wire fields are decoded to plain values for storage and encoded again for
 * answers. A query decodes its filter value the same way, so it is compared in plain form. Bad
 * requests to set, remove or run_query come back as a 400 Refusal, while get answers a bad path
 * like a missing document.
 */
#include "document_store.hpp"

#include <cmath>
#include <cstdint>

namespace standin {
namespace {

std::string join(const std::vector<std::string>& segments) {
  std::string out;
  for (const auto& s : segments) {
    if (!out.empty()) out += '/';
    out += s;
  }
  return out;
}

// Collections and documents alternate along a path, so a document has an even number of segments:
// "users/7" is accepted, "users" and "users/7/notes" are refused.
Result<std::string> document_key(const std::string& path) {
  auto segments = split_path(path);
  if (!segments || segments->empty() || segments->size() % 2 != 0)
    return Refusal{400, "Not a document path: " + path};
  return join(*segments);
}

Json wire_document(const std::string& name_prefix, const std::string& key, const Json& plain) {
  Json fields = Json::object();
  for (const auto& [name, value] : plain.items()) fields[name] = encode_value(value);
  return Json{{"name", name_prefix + key}, {"fields", fields}};
}

}  // namespace

std::optional<std::vector<std::string>> split_path(const std::string& path) {
  std::vector<std::string> segments;
  std::string current;
  // Closes the current segment. It runs at each slash and once after the loop, so an empty path, a
  // leading or trailing slash and "a//b" all fail on an empty segment.
  auto finish = [&]() -> bool {
    if (current.empty() || current == "." || current == "..") return false;
    segments.push_back(current);
    current.clear();
    return true;
  };
  for (char c : path) {
    if (c == '/') {
      // The cast matters where char is signed: UTF-8 bytes from 0x80 up would otherwise be
      // negative and count as control characters.
      if (!finish()) return std::nullopt;
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      return std::nullopt;
    } else {
      current += c;
    }
  }
  if (!finish()) return std::nullopt;
  return segments;
}

std::optional<Json> decode_value(const Json& typed) {
  // Exactly one member is allowed, because its name decides the type; an object naming two kinds
  // is refused.
  if (!typed.is_object() || typed.size() != 1) return std::nullopt;
  const auto entry = typed.begin();
  const std::string& kind = entry.key();
  const Json& value = entry.value();
  if (kind == "stringValue" && value.is_string()) return value;
  if (kind == "booleanValue" && value.is_boolean()) return value;
  if (kind == "nullValue") return Json(nullptr);
  if (kind == "doubleValue" && value.is_number()) return value;
  if (kind == "integerValue") {
    // The store writes 64-bit integers as text so they survive JavaScript.
    if (value.is_number_integer()) return value;
    if (!value.is_string()) return std::nullopt;
    const auto& text = value.get_ref<const std::string&>();
    try {
      std::size_t used = 0;
      long long n = std::stoll(text, &used);
      // stoll stops at the first character it cannot use, so "12abc" reads 12 with used = 2
      // against a size of 5 and is refused. Text without digits or beyond 64 bits throws and is
      // refused below.
      if (used != text.size()) return std::nullopt;
      return Json(static_cast<std::int64_t>(n));
    } catch (...) {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

Json encode_value(const Json& plain) {
  if (plain.is_string()) return Json{{"stringValue", plain}};
  if (plain.is_boolean()) return Json{{"booleanValue", plain}};
  // Integers must be tested before the general number case, which is also true for them. So 42
  // becomes {"integerValue": "42"} and 1.5 becomes a doubleValue.
  if (plain.is_number_integer()) return Json{{"integerValue", std::to_string(plain.get<std::int64_t>())}};
  if (plain.is_number()) return Json{{"doubleValue", plain}};
  // Whatever is left is sent as null, arrays and objects included.
  return Json{{"nullValue", nullptr}};
}

std::optional<Json> DocumentStore::get(const std::string& name_prefix, const std::string& path) const {
  auto key = document_key(path);
  if (std::holds_alternative<Refusal>(key)) return std::nullopt;
  auto found = documents_.find(std::get<std::string>(key));
  if (found == documents_.end()) return std::nullopt;
  return wire_document(name_prefix, found.key(), *found);
}

Result<Json> DocumentStore::set(const std::string& name_prefix, const std::string& path, const Json& body) {
  auto key = document_key(path);
  if (auto* refusal = std::get_if<Refusal>(&key)) return *refusal;
  if (!body.is_object()) return Refusal{400, "The request body must be a JSON object"};
  auto fields = body.find("fields");
  if (fields == body.end() || !fields->is_object()) return Refusal{400, "fields must be a JSON object"};
  // All fields are decoded into a separate record first, so one unsupported value refuses the
  // request and leaves the stored document unchanged.
  Json plain = Json::object();
  for (const auto& [name, typed] : fields->items()) {
    auto value = decode_value(typed);
    if (!value) return Refusal{400, "Unsupported value for field " + name};
    plain[name] = *value;
  }
  const auto& k = std::get<std::string>(key);
  // Assigning the whole record drops old fields that the request does not name.
  documents_[k] = plain;
  return wire_document(name_prefix, k, plain);
}

Result<Json> DocumentStore::remove(const std::string& path) {
  auto key = document_key(path);
  if (auto* refusal = std::get_if<Refusal>(&key)) return *refusal;
  documents_.erase(std::get<std::string>(key));
  return Json::object();
}

Result<Json> DocumentStore::run_query(const std::string& name_prefix, const std::string& parent, const Json& body) const {
  std::vector<std::string> parent_segments;
  // An empty parent means a top-level collection. Otherwise the parent must itself be a document,
  // hence the even segment count.
  if (!parent.empty()) {
    auto segments = split_path(parent);
    if (!segments || segments->size() % 2 != 0) return Refusal{400, "Not a document path: " + parent};
    parent_segments = *segments;
  }
  // Indexing a const object by a missing key is undefined, so contains() has to come first.
  const Json* query = body.is_object() && body.contains("structuredQuery") ? &body["structuredQuery"] : nullptr;
  if (!query || !query->is_object()) return Refusal{400, "structuredQuery must be a JSON object"};
  // One collection and one equality filter is all this store answers.
  const auto from = query->value("from", Json::array());
  if (!from.is_array() || from.size() != 1 || !from[0].is_object() || !from[0].contains("collectionId") ||
      !from[0]["collectionId"].is_string())
    return Refusal{400, "from must name exactly one collection"};
  const auto collection = from[0]["collectionId"].get<std::string>();
  // split_path alone would accept "a/b", so a slash is ruled out separately.
  if (!split_path(collection) || collection.find('/') != std::string::npos)
    return Refusal{400, "Not a collection id: " + collection};
  const auto where = query->value("where", Json::object());
  const auto filter = where.value("fieldFilter", Json::object());
  if (!filter.is_object() || filter.value("op", "") != "EQUAL" || !filter.contains("field") ||
      !filter["field"].is_object() || !filter["field"].value("fieldPath", Json()).is_string())
    return Refusal{400, "where must be one fieldFilter with op EQUAL"};
  const auto field = filter["field"]["fieldPath"].get<std::string>();
  // A missing value becomes null, which decode_value refuses; to filter on null, the request must
  // send a nullValue.
  auto wanted = decode_value(filter.value("value", Json()));
  if (!wanted) return Refusal{400, "Unsupported filter value"};

  auto collection_segments = parent_segments;
  collection_segments.push_back(collection);
  // The trailing slash keeps "users" from also matching keys under "users2".
  const std::string prefix = join(collection_segments) + "/";
  const Json condition{{field, *wanted}};
  Json answer = Json::array();
  for (const auto& [key, plain] : documents_.items()) {
    // Takes direct members of the collection only. With prefix "users/", the key "users/7" stays,
    // while "users/7/notes/1" has a further slash and is skipped.
    if (key.rfind(prefix, 0) != 0 || key.find('/', prefix.size()) != std::string::npos) continue;
    if (matches(plain, condition)) answer.push_back(Json{{"document", wire_document(name_prefix, key, plain)}});
  }
  return answer;
}

}  // namespace standin
