#pragma once
// The publisher's side of installer signatures (see installer_signature.hpp),
// for the cloud stand-in's test installers and the tests.

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace pw::services {

// The 64-byte signature of the installer by the key (PEM text of an Ed25519
// private key), or the reason it cannot be made.
std::variant<std::vector<unsigned char>, std::string> sign_installer(const std::filesystem::path& installer,
                                                                     const std::string& private_key_pem);

}  // namespace pw::services
