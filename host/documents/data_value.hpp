#pragma once
// The values a template can receive as its data: what a JSON document
// becomes on the Typst side.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace pw::documents {

struct DataMember;

struct DataValue {
  using Array = std::vector<DataValue>;
  // Members in ascending byte order of their keys, each key once.
  using Dict = std::vector<DataMember>;
  std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Dict> value;
};

struct DataMember {
  std::string key;
  DataValue value;
};

inline DataValue empty_dict() { return DataValue{DataValue::Dict{}}; }

}  // namespace pw::documents
