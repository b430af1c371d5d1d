/*
 * Loads and saves the records as one JSON file. Loading reads the data file if it exists and the
 * seed otherwise, checks the shape and fills in missing members, and on a first run writes the
 * result out as the new data file. Failures come back as text, so callers must look at the result
 * before using it.
 */
#include "data_file.hpp"

#include <fstream>
#include <sstream>

namespace standin {
namespace {

std::variant<Json, std::string> read_json(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "Cannot read " + file.string();
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, bad input yields a discarded value; an empty file ends up here
  // too.
  Json value = Json::parse(text.str(), nullptr, false);
  if (value.is_discarded()) return file.string() + " is not valid JSON";
  return value;
}

std::variant<Json, std::string> normalise(Json value, const std::filesystem::path& file) {
  if (!value.is_object()) return file.string() + " must hold a JSON object";
  // Defaults go in before the type checks, so an absent member passes while one of the wrong type
  // is refused.
  if (!value.contains("registry")) value["registry"] = Json::object();
  if (!value.contains("documents")) value["documents"] = Json::object();
  if (!value["registry"].is_object()) return file.string() + ": registry must be an object of tables";
  for (const auto& [table, rows] : value["registry"].items())
    if (!rows.is_array()) return file.string() + ": table " + table + " must be an array of records";
  if (!value["documents"].is_object()) return file.string() + ": documents must be an object";
  return value;
}

}  // namespace

std::variant<Json, std::string> load_data(const std::filesystem::path& data, const std::filesystem::path& seed) {
  std::error_code ec;
  const bool have_data = std::filesystem::exists(data, ec);
  const auto& source = have_data ? data : seed;
  auto read = read_json(source);
  if (auto* error = std::get_if<std::string>(&read)) return *error;
  auto value = normalise(std::get<Json>(std::move(read)), source);
  if (auto* error = std::get_if<std::string>(&value)) return *error;
  // Only a seeded start writes here, and only after the seed passed the checks; an existing data
  // file is left as it was.
  if (!have_data) {
    auto written = save_data(data, std::get<Json>(value));
    if (!written.empty()) return written;
  }
  return value;
}

std::string save_data(const std::filesystem::path& data, const Json& contents) {
  // The temporary file sits beside the target, as in "records.json.tmp", so the rename stays
  // within one directory.
  auto temporary = data;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return "Cannot write " + temporary.string();
    out << contents.dump(2) << '\n';
    // Flushing brings out buffered write errors before the old file is replaced; the block then
    // closes the stream ahead of the rename.
    if (!out.flush()) return "Cannot write " + temporary.string();
  }
  std::error_code ec;
  std::filesystem::rename(temporary, data, ec);
  if (ec) return "Cannot replace " + data.string() + ": " + ec.message();
  return {};
}

}  // namespace standin
