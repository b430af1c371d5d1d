#pragma once
// Salted slow password hashes for the registry's records, in the text form
// "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>" that the interface
// verifies with WebCrypto.

#include <optional>
#include <string>
#include <string_view>

namespace standin {

inline constexpr int kDefaultIterations = 210000;

// A hash of `password` with a fresh 16-byte random salt; nothing when the
// random source fails.
std::optional<std::string> hash_password(std::string_view password, int iterations = kDefaultIterations);

// The stored text for a given salt (for tests with known vectors).
std::string hash_password_with_salt(std::string_view password, std::string_view salt, int iterations);

}  // namespace standin
