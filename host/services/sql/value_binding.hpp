#pragma once
// How JSON values become SQLite parameters, and stored cells JSON values.

#include "bridge/call.hpp"

struct sqlite3_stmt;

namespace pw::services::sql {

// null -> NULL, text -> TEXT, every number -> a 64-bit float, anything else
// (true, false, a list, a map) -> its JSON text. Answers the SQLite result.
int bind_value(sqlite3_stmt* statement, int index, const bridge::Json& value);

// By the stored value's type: NULL -> null, INTEGER -> integer, REAL ->
// number, TEXT -> text, BLOB -> list of byte values.
bridge::Json read_cell(sqlite3_stmt* statement, int column);

}  // namespace pw::services::sql
