/*
 * Gathers the places where the engine may be from the environment, the running executable and the
 * build's default, then picks one path. Only the copy beside the executable is checked on disk.
 * The other two are returned as given, so the answer may name a file that does not exist.
 */
#include "documents/engine_location.hpp"

#include <cstdlib>
#include <system_error>

#ifndef PW_TYPST_PROGRAM
#define PW_TYPST_PROGRAM "typst"
#endif
#ifndef PW_APP_NAME
#define PW_APP_NAME "platewise-desk"
#endif

namespace pw::documents {

namespace fs = std::filesystem;

namespace {

// The error_code overload keeps a missing path from throwing; it answers false, as a folder does.
bool is_program(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

}  // namespace

fs::path install_prefix(const fs::path& executable) { return executable.parent_path().parent_path(); }

fs::path engine_beside(const fs::path& executable, const std::string& app_name) {
  return install_prefix(executable) / "libexec" / app_name / "typst";
}

fs::path locate_engine(const EngineLookup& lookup) {
  if (!lookup.named.empty()) return lookup.named;
  if (!lookup.executable.empty()) {
    fs::path beside = engine_beside(lookup.executable, lookup.app_name);
    if (is_program(beside)) return beside;
  }
  return lookup.build_tree;
}

fs::path running_executable() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self;
}

EngineLookup this_process_engine_lookup() {
  EngineLookup lookup;
  if (const char* v = std::getenv("PLATEWISE_TYPST")) lookup.named = v;
  lookup.executable = running_executable();
  lookup.build_tree = PW_TYPST_PROGRAM;
  lookup.app_name = PW_APP_NAME;
  return lookup;
}

}  // namespace pw::documents
