#pragma once
// Where the Typst program is. In this order: the program PLATEWISE_TYPST
// names; the copy an installation keeps beside the running executable
// (<prefix>/bin/<app> finds <prefix>/libexec/<app>/typst); the build tree's
// copy, for a program run from its build. An installed copy that carries
// its engine never looks at the build tree.

#include <filesystem>
#include <string>

namespace pw::documents {

struct EngineLookup {
  std::string named;                    // PLATEWISE_TYPST; empty when unset
  std::filesystem::path executable;     // the running program; empty when unknown
  std::filesystem::path build_tree;     // the development copy
  std::string app_name = "platewise-desk";
};

// The prefix of a program installed as <prefix>/bin/<app>.
std::filesystem::path install_prefix(const std::filesystem::path& executable);

// The engine beside `executable`: ../libexec/<app>/typst from its folder.
std::filesystem::path engine_beside(const std::filesystem::path& executable, const std::string& app_name);

std::filesystem::path locate_engine(const EngineLookup& lookup);

// The lookup of this process: its environment, /proc/self/exe and the
// build's default.
EngineLookup this_process_engine_lookup();

// The running program's own path (/proc/self/exe); empty when unreadable.
std::filesystem::path running_executable();

}  // namespace pw::documents
