#pragma once
// The stand-in's records on disk: one JSON file holding the registry's tables
// and the document store's documents. It starts as a copy of the seed file
// and is rewritten whole (through a temporary file) after every change.

#include "registry_tables.hpp"

#include <filesystem>
#include <string>
#include <variant>

namespace standin {

// {"registry": {table: [records]}, "documents": {path: fields}}; missing
// members are filled in empty. An error text when the file cannot be used.
std::variant<Json, std::string> load_data(const std::filesystem::path& data, const std::filesystem::path& seed);

// An error text, or empty when written.
std::string save_data(const std::filesystem::path& data, const Json& contents);

}  // namespace standin
