#pragma once
// Which file the opener treats as the application's installer, and the
// publisher key its signature must verify against. The key is a setting of
// the build (CMake's PW_INSTALLER_PUBLIC_KEY), compiled into the executable.

#include <string>

namespace pw::services {

struct InstallerCheck {
  std::string file_name;       // an opened file of this name is an installer
  std::string public_key_pem;  // Ed25519 public key, PEM text
};

// This build's check: the installer's file name and the configured key.
InstallerCheck built_in_installer_check();

}  // namespace pw::services
