/*
 * Answers JSON requests against tables that the caller owns: find one record, list the records
 * that match, or write columns on them. Each operation first runs read_query, which gives either a
 * Refusal to hand back or a Query, and then tests the rows in stored order with matches. A table
 * that is absent or is not an array counts as having no rows, so the answer is a normal reply with
 * SUCCESS 0. Nothing here takes a lock, so the caller must keep the tables still during a call.
 */
#include "registry_tables.hpp"

#include <array>
#include <string_view>

namespace standin {
namespace {

constexpr std::array<std::string_view, 2> kUpdatableColumns{"lastActive", "updateOn"};

// The request's table name and conditions, checked for shape.
struct Query {
  std::string table;
  // Points into the request given to read_query, so a Query must not outlive that request.
  const Json* params;
};

Result<Query> read_query(const Json& request) {
  if (!request.is_object()) return Refusal{400, "The request body must be a JSON object"};
  auto table = request.find("tableName");
  if (table == request.end() || !table->is_string() || table->get_ref<const std::string&>().empty())
    return Refusal{400, "tableName must be a non-empty text"};
  auto params = request.find("params");
  if (params == request.end() || !params->is_object()) return Refusal{400, "params must be a JSON object"};
  // An empty condition set would select every record of the table.
  if (params->empty()) return Refusal{400, "params must hold at least one condition"};
  return Query{table->get<std::string>(), &*params};
}

}  // namespace

bool is_updatable_column(const std::string& name) {
  for (auto column : kUpdatableColumns)
    if (column == name) return true;
  return false;
}

bool matches(const Json& record, const Json& params) {
  if (!record.is_object()) return false;
  for (const auto& [field, wanted] : params.items()) {
    auto value = record.find(field);
    // A missing field fails even a null condition, so {"note": null} finds only records that hold
    // note as null.
    if (value == record.end()) return false;
    // nlohmann compares across types loosely only for numbers (1 == 1.0),
    // which JSON itself does not tell apart; text, booleans and null differ.
    if (value->type() != wanted.type() && !(value->is_number() && wanted.is_number())) return false;
    if (*value != wanted) return false;
  }
  return true;
}

Result<Json> RegistryTables::get_by_id(const Json& request) const {
  auto query = read_query(request);
  if (auto* refusal = std::get_if<Refusal>(&query)) return *refusal;
  const auto& [table, params] = std::get<Query>(query);
  if (!params->contains("id")) return Refusal{400, "params must hold id"};
  // find gives end() on a value that is not an object, so null tables read as no tables.
  auto rows = tables_.find(table);
  if (rows != tables_.end() && rows->is_array()) {
    // The first match in stored order wins, and conditions given beside id must hold too.
    for (const auto& record : *rows)
      if (matches(record, *params)) return Json{{"SUCCESS", 1}, {"CONTENTS", record}};
  }
  return Json{{"SUCCESS", 0}, {"CONTENTS", Json::object()}};
}

Result<Json> RegistryTables::get_rows(const Json& request) const {
  auto query = read_query(request);
  if (auto* refusal = std::get_if<Refusal>(&query)) return *refusal;
  const auto& [table, params] = std::get<Query>(query);
  Json found = Json::array();
  auto rows = tables_.find(table);
  if (rows != tables_.end() && rows->is_array()) {
    for (const auto& record : *rows)
      if (matches(record, *params)) found.push_back(record);
  }
  return Json{{"SUCCESS", found.size()}, {"CONTENTS", found}};
}

Result<Json> RegistryTables::update(const Json& request) {
  auto query = read_query(request);
  if (auto* refusal = std::get_if<Refusal>(&query)) return *refusal;
  const auto& [table, params] = std::get<Query>(query);
  auto columns = request.find("columns");
  if (columns == request.end() || !columns->is_object() || columns->empty())
    return Refusal{400, "columns must be a non-empty JSON object"};
  // All columns are checked before the first record is touched, so one bad column leaves the whole
  // table as it was.
  for (const auto& [name, value] : columns->items()) {
    if (!is_updatable_column(name)) return Refusal{400, "Column " + name + " cannot be updated"};
    if (!value.is_number()) return Refusal{400, "Column " + name + " must be a number"};
  }
  int changed = 0;
  auto rows = tables_.find(table);
  if (rows != tables_.end() && rows->is_array()) {
    for (auto& record : *rows) {
      if (!matches(record, *params)) continue;
      for (const auto& [name, value] : columns->items()) record[name] = value;
      // Counts matched records, even those whose new values equal the old ones.
      ++changed;
    }
  }
  return Json{{"SUCCESS", changed}};
}

}  // namespace standin
