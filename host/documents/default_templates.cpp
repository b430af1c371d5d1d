/*
 * Finds the print templates that belong to the program and copies them into the print folder while
 * that folder is missing or empty. locate_default_templates prefers the installed templates and
 * falls back to the source tree; fill_empty_print_folder returns nothing when there is no problem
 * to report and otherwise the reason as text.
 */
#include "documents/default_templates.hpp"

#include <system_error>

#include "documents/engine_location.hpp"

#ifndef PW_SOURCE_TEMPLATES
#define PW_SOURCE_TEMPLATES "templates"
#endif
#ifndef PW_APP_NAME
#define PW_APP_NAME "platewise-desk"
#endif

namespace pw::documents {

namespace fs = std::filesystem;

fs::path locate_default_templates(const fs::path& executable, const fs::path& source_tree, const std::string& app_name) {
  if (!executable.empty()) {
    fs::path installed = install_prefix(executable) / "share" / app_name / "templates";
    // The error code overload keeps a failed lookup from throwing; it simply counts as not
    // installed.
    std::error_code ec;
    if (fs::is_directory(installed, ec)) return installed;
  }
  return source_tree;
}

fs::path this_process_default_templates() {
  return locate_default_templates(running_executable(), PW_SOURCE_TEMPLATES, PW_APP_NAME);
}

std::optional<std::string> fill_empty_print_folder(const fs::path& templates, const fs::path& print_folder) {
  std::error_code ec;
  // A folder that holds anything is left alone, so a template the user deleted does not come back
  // while other files remain.
  if (fs::exists(print_folder, ec) && !fs::is_empty(print_folder, ec)) return std::nullopt;
  if (!fs::is_directory(templates, ec)) return "no print templates at " + templates.string();
  fs::create_directories(print_folder, ec);
  if (ec) return "cannot create " + print_folder.string() + ": " + ec.message();
  // skip_existing: a file that appeared meanwhile is the user's.
  fs::copy(templates, print_folder, fs::copy_options::recursive | fs::copy_options::skip_existing, ec);
  if (ec) return "cannot copy the print templates into " + print_folder.string() + ": " + ec.message();
  return std::nullopt;
}

}  // namespace pw::documents
