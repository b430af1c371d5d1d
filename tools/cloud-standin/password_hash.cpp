/*
 * Builds the stored text of a password hash with OpenSSL. hash_password draws a random salt and
 * hands it to hash_password_with_salt, which derives the hash and joins the parts with "$". The
 * iteration count and salt travel in the text, so a verifier can repeat the derivation.
 */
#include "password_hash.hpp"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <vector>

namespace standin {
namespace {

constexpr int kHashBytes = 32;
constexpr int kSaltBytes = 16;

std::string base64(const unsigned char* data, int length) {
  // Every 3 bytes, rounded up, become 4 characters, and EVP_EncodeBlock adds a NUL that its return
  // value leaves out. A 16-byte salt needs 24 + 1.
  std::vector<unsigned char> out(4 * ((length + 2) / 3) + 1);
  int written = EVP_EncodeBlock(out.data(), data, length);
  return std::string(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(written));
}

}  // namespace

std::string hash_password_with_salt(std::string_view password, std::string_view salt, int iterations) {
  std::array<unsigned char, kHashBytes> hash{};
  PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                    reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()), iterations,
                    EVP_sha256(), kHashBytes, hash.data());
  return "pbkdf2-sha256$" + std::to_string(iterations) + "$" +
         base64(reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size())) + "$" +
         base64(hash.data(), kHashBytes);
}

std::optional<std::string> hash_password(std::string_view password, int iterations) {
  std::array<unsigned char, kSaltBytes> salt{};
  if (RAND_bytes(salt.data(), kSaltBytes) != 1) return std::nullopt;
  // The length is passed explicitly because a random salt may contain zero bytes.
  return hash_password_with_salt(password, std::string_view(reinterpret_cast<const char*>(salt.data()), kSaltBytes),
                                 iterations);
}

}  // namespace standin
