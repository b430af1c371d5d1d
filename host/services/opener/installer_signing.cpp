/*
 * Makes the signature that verify_installer accepts: it hashes the installer with the same
 * file_sha512 and signs the 64 digest bytes, not the file itself, with an Ed25519 key. Both sides
 * must keep to this, or signatures stop matching.
 */
#include "services/opener/installer_signing.hpp"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

#include "services/opener/installer_signature.hpp"

namespace pw::services {

std::variant<std::vector<unsigned char>, std::string> sign_installer(const std::filesystem::path& installer,
                                                                     const std::string& private_key_pem) {
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(private_key_pem.data(), static_cast<int>(private_key_pem.size())),
                                                &BIO_free);
  // A null BIO leads to a null key, so both failures end in the one refusal below.
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
      bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr, &EVP_PKEY_free);
  if (!key || EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519) return std::string("not an Ed25519 private key");
  auto digest = file_sha512(installer);
  if (auto* error = std::get_if<std::string>(&digest)) return *error;
  const auto& d = std::get<Sha512>(digest);
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  std::vector<unsigned char> signature(64);
  // Holds the room available on the way in and the bytes written on the way out, hence the second
  // test against 64.
  std::size_t length = signature.size();
  if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
      EVP_DigestSign(ctx.get(), signature.data(), &length, d.data(), d.size()) != 1 || length != 64)
    return std::string("the signature cannot be made");
  return signature;
}

}  // namespace pw::services
