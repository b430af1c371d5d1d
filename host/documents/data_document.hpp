#pragma once
// Reads the data document a page hands to a document command.

#include <string_view>

#include "documents/data_value.hpp"

namespace pw::documents {

// Arrays and objects may nest this deep; one more level makes the text invalid.
inline constexpr int kMaxDataDepth = 127;

// Parses exactly one JSON value (white space around it allowed) and converts
// it: integers that fit 64 bits stay integers, unsigned ones above the signed
// range and every other number become floats, object members are sorted by
// key. Text that is not one valid JSON value becomes an empty dictionary; the
// reason is not reported.
DataValue read_data_document(std::string_view text);

}  // namespace pw::documents
