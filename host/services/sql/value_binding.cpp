/*
 * Moves single values across the SQLite boundary in both directions: the JSON type picks the bind
 * call on the way in, and the type stored in the cell picks the getter on the way out. The trip is
 * not symmetric, since false goes in as JSON text and is read back as a string.
 */
#include "services/sql/value_binding.hpp"

#include <sqlite3.h>

namespace pw::services::sql {

using bridge::Json;

int bind_value(sqlite3_stmt* statement, int index, const Json& value) {
  if (value.is_null()) return sqlite3_bind_null(statement, index);
  if (value.is_number()) return sqlite3_bind_double(statement, index, value.get<double>());
  const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
  // SQLITE_TRANSIENT makes SQLite take its own copy at once, because text is destroyed when this
  // function returns.
  return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

Json read_cell(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
      return static_cast<std::int64_t>(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
      return sqlite3_column_double(statement, column);
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      // The length comes from SQLite, so text with zero bytes inside stays whole.
      return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
    }
    case SQLITE_BLOB: {
      const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, column));
      const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement, column));
      Json list = Json::array();
      for (std::size_t i = 0; i < size; ++i) list.push_back(bytes[i]);
      return list;
    }
    default:
      return nullptr;
  }
}

}  // namespace pw::services::sql
