/*
 * Checks a file against a detached Ed25519 signature. verify_installer parses the key, reads the
 * signature file, hashes the installer with file_sha512 and has OpenSSL check the signature over
 * that digest. Every step can stop the check with a reason in words, and only an empty optional
 * means that the signature matched.
 */
#include "services/opener/installer_signature.hpp"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

namespace pw::services {

namespace {

struct KeyDeleter {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct BioDeleter {
  void operator()(BIO* b) const { BIO_free(b); }
};
struct MdDeleter {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

// Gives null both for text that does not parse and for a key of another kind: an RSA key in valid
// PEM is refused too.
std::unique_ptr<EVP_PKEY, KeyDeleter> read_public_key(const std::string& pem) {
  std::unique_ptr<BIO, BioDeleter> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  if (!bio) return nullptr;
  std::unique_ptr<EVP_PKEY, KeyDeleter> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
  if (!key || EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519) return nullptr;
  return key;
}

}  // namespace

std::filesystem::path signature_path(const std::filesystem::path& installer) {
  auto sig = installer;
  sig += ".sig";
  return sig;
}

std::variant<Sha512, std::string> file_sha512(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::string("cannot read ") + file.string() + ": " + std::strerror(errno);
  std::unique_ptr<EVP_MD_CTX, MdDeleter> ctx(EVP_MD_CTX_new());
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha512(), nullptr) != 1) return std::string("the digest cannot be made");
  std::vector<char> piece(1 << 16);
  // The last read usually comes up short and sets the fail bit, yet its bytes count, so gcount
  // decides and not the stream state. A file of 70000 bytes is hashed as 65536 and then 4464.
  while (in) {
    in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
    if (in.gcount() > 0 && EVP_DigestUpdate(ctx.get(), piece.data(), static_cast<std::size_t>(in.gcount())) != 1)
      return std::string("the digest cannot be made");
  }
  // Reaching the end also stops the loop; only bad() tells a read error from it, and without this
  // test the digest of a partial file would pass as complete.
  if (in.bad()) return std::string("cannot read ") + file.string() + " to its end";
  Sha512 digest{};
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(ctx.get(), digest.data(), &length) != 1 || length != digest.size())
    return std::string("the digest cannot be made");
  return digest;
}

std::optional<std::string> verify_installer(const std::filesystem::path& installer,
                                            const std::filesystem::path& signature_file,
                                            const std::string& public_key_pem) {
  auto key = read_public_key(public_key_pem);
  if (!key) return std::string("the publisher key of this build is not an Ed25519 public key");

  std::error_code ec;
  if (!std::filesystem::is_regular_file(signature_file, ec)) return std::string("no signature was found beside it");
  std::ifstream sig_in(signature_file, std::ios::binary);
  std::vector<unsigned char> signature((std::istreambuf_iterator<char>(sig_in)), std::istreambuf_iterator<char>());
  if (signature.size() != 64) return std::string("its signature file does not hold a signature");

  auto digest = file_sha512(installer);
  if (auto* error = std::get_if<std::string>(&digest)) return *error;
  const auto& d = std::get<Sha512>(digest);

  std::unique_ptr<EVP_MD_CTX, MdDeleter> ctx(EVP_MD_CTX_new());
  // No digest is named because Ed25519 hashes internally and OpenSSL accepts none here. The
  // message being verified is the 64-byte SHA-512 value.
  if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
    return std::string("the signature cannot be checked");
  // Only 1 means a match; 0 and negative results are both refusals.
  if (EVP_DigestVerify(ctx.get(), signature.data(), signature.size(), d.data(), d.size()) != 1)
    return std::string("its signature is not the publisher's signature of this file");
  return std::nullopt;
}

}  // namespace pw::services
