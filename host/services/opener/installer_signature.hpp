#pragma once
// Installer signatures. A downloaded installer comes with a detached
// signature beside it (the installer's name followed by ".sig"): the 64-byte
// Ed25519 signature, by the publisher's key, of the SHA-512 digest of the
// installer's bytes. The digest is taken in pieces, so an installer of any
// size is checked in little memory. A publisher makes the signature with
//   openssl dgst -sha512 -binary platewise.exe > digest
//   openssl pkeyutl -sign -rawin -inkey publisher.pem -in digest -out platewise.exe.sig

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace pw::services {

using Sha512 = std::array<std::uint8_t, 64>;

// The digest of the file's bytes, or the reason it cannot be read.
std::variant<Sha512, std::string> file_sha512(const std::filesystem::path& file);

// Nothing when `signature_file` holds a valid signature of `installer` by the
// key (PEM text of an Ed25519 public key); otherwise the reason it fails.
std::optional<std::string> verify_installer(const std::filesystem::path& installer,
                                            const std::filesystem::path& signature_file,
                                            const std::string& public_key_pem);

// Where an installer's signature lies.
std::filesystem::path signature_path(const std::filesystem::path& installer);

}  // namespace pw::services
