#pragma once
// Writes data values as Typst code, so a template can be handed its data as
// a binding written ahead of its own text.

#include <string>
#include <string_view>

#include "documents/data_value.hpp"

namespace pw::documents {

// A Typst expression that evaluates to `value`.
std::string typst_literal(const DataValue& value);

// A Typst string literal holding `text`.
std::string typst_string(std::string_view text);

// The single line put ahead of a template: it binds `sys.inputs.data` to the
// data, and ends with a line feed so the template's own first line still
// starts a line.
std::string data_binding_line(const DataValue& data);

}  // namespace pw::documents
