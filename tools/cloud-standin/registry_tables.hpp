#pragma once
// The user registry's three functions over the stored tables: read by id,
// read by equality conditions, and the narrow update the interface makes.

#include <nlohmann/json.hpp>

#include <string>
#include <variant>

namespace standin {

using Json = nlohmann::json;

// A request the registry refuses; `message` is sent back as the reply text.
struct Refusal {
  int status;
  std::string message;
};

template <typename T>
using Result = std::variant<T, Refusal>;

// True when every condition of `params` holds on `record`: the field exists
// and its value equals the condition's value, type included ("1" is not 1).
bool matches(const Json& record, const Json& params);

// The registry's tables: an object of table names, each an array of records.
class RegistryTables {
 public:
  explicit RegistryTables(Json& tables) : tables_(tables) {}

  // {"SUCCESS": 1, "CONTENTS": record} or {"SUCCESS": 0, "CONTENTS": {}}.
  Result<Json> get_by_id(const Json& request) const;
  // {"SUCCESS": n, "CONTENTS": [records]}.
  Result<Json> get_rows(const Json& request) const;
  // {"SUCCESS": n} with n the number of records changed. Only the columns the
  // interface writes are accepted, and only as numbers.
  Result<Json> update(const Json& request);

 private:
  Json& tables_;
};

// The columns the update function accepts.
bool is_updatable_column(const std::string& name);

}  // namespace standin
