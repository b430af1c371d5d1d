#pragma once
// The document store's small REST subset: get, set, delete one document and
// query one collection by equality on one field. Documents are kept as plain
// JSON records keyed by their slash-joined path; on the wire their fields use
// the store's typed values ({"stringValue": ...}, {"integerValue": "..."}).

#include "registry_tables.hpp"

#include <optional>
#include <string>
#include <vector>

namespace standin {

// A document or collection path split into its segments. Nothing when a
// segment is empty, "." or "..", or holds a control character.
std::optional<std::vector<std::string>> split_path(const std::string& path);

// Typed wire value <-> plain value. Only texts, numbers, booleans and null
// travel; anything else is refused.
std::optional<Json> decode_value(const Json& typed);
Json encode_value(const Json& plain);

class DocumentStore {
 public:
  // `documents`: an object of document paths to field records.
  explicit DocumentStore(Json& documents) : documents_(documents) {}

  // The wire form {"name", "fields"} of a stored document, or nothing.
  std::optional<Json> get(const std::string& name_prefix, const std::string& path) const;
  // Replaces the document with the typed `fields`; answers its wire form.
  Result<Json> set(const std::string& name_prefix, const std::string& path, const Json& body);
  // Removes the document; removing a missing one is no error.
  Result<Json> remove(const std::string& path);
  // The store's query answer: an array of {"document": ...} for the documents
  // of the collection under `parent` whose field equals the value.
  Result<Json> run_query(const std::string& name_prefix, const std::string& parent, const Json& body) const;

 private:
  Json& documents_;
};

}  // namespace standin
