#pragma once
// The print templates that come with the program, and the first start's copy
// of them into the user's print folder. A print folder that holds anything
// at all is left alone, and no file in it is ever replaced, so templates the
// user edited or downloaded stay as they are.

#include <filesystem>
#include <optional>
#include <string>

namespace pw::documents {

// The installed templates (<prefix>/share/<app>/templates beside
// <prefix>/bin/<app>) when they are there, else the source tree's.
std::filesystem::path locate_default_templates(const std::filesystem::path& executable,
                                               const std::filesystem::path& source_tree,
                                               const std::string& app_name = "platewise-desk");

// The templates of this process: /proc/self/exe and the build's source tree.
std::filesystem::path this_process_default_templates();

// Copies every file of `templates` into `print_folder` (created when
// missing) when that folder is empty; answers why it could not.
std::optional<std::string> fill_empty_print_folder(const std::filesystem::path& templates,
                                                   const std::filesystem::path& print_folder);

}  // namespace pw::documents
