/*
 * Tests installer verification twice: directly through verify_installer, and through the opener
 * with a desktop that records what it is asked to start. Both tests use a fixture that makes a
 * fresh folder, an installer and a publisher key, and sign with the same sign_installer helper.
 * Real Ed25519 keys are generated for each run, so no key is stored with the tests. Since the
 * opener answers installers from another thread, open_path() waits for the answer before the test
 * looks at the files.
 */
#include "services/opener/installer_signature.hpp"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <future>
#include <memory>

#include "services/opener/installer_signing.hpp"
#include "services/opener/opener_service.hpp"

namespace {

namespace fs = std::filesystem;
using namespace pw::services;
using namespace pw::bridge;

// Both halves are kept as PEM text, the form in which sign_installer and verify_installer take
// them.
struct KeyPair {
  std::string private_pem;
  std::string public_pem;
};

// Generates the pair in memory. The results of the OpenSSL calls are not examined here.
KeyPair new_key() {
  EVP_PKEY* raw = nullptr;
  std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr),
                                                                  &EVP_PKEY_CTX_free);
  EVP_PKEY_keygen_init(ctx.get());
  EVP_PKEY_keygen(ctx.get(), &raw);
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(raw, &EVP_PKEY_free);
  auto pem = [&](bool priv) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    if (priv) PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    else PEM_write_bio_PUBKEY(bio.get(), key.get());
    // The pointer leads into the BIO's own memory, so the text is copied out before the BIO is
    // freed on return.
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(n));
  };
  return {pem(true), pem(false)};
}

// Replaces whatever the file held. The stream is a temporary, closed at the end of the statement,
// so the bytes can be read back by the next step.
void write(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// `into` is separate from the installer so that a test can put one file's signature beside
// another. A failed ASSERT leaves only this helper, not the test that called it.
void sign(const fs::path& installer, const KeyPair& key, const fs::path& into) {
  auto signature = sign_installer(installer, key.private_pem);
  ASSERT_TRUE(std::holds_alternative<std::vector<unsigned char>>(signature));
  const auto& bytes = std::get<std::vector<unsigned char>>(signature);
  write(into, std::string(bytes.begin(), bytes.end()));
}

class InstallerSignature : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run side by side out of each other's
    // folders.
    dir = fs::temp_directory_path() / ("pw-installer-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    installer = dir / "platewise.exe";
    // The body is 200014 bytes, more than three of the copy's 65536-byte buffers: three full reads
    // and a last one of 3406.
    write(installer, std::string(200000, 'M') + "installer body");
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path dir;
  fs::path installer;
  KeyPair publisher = new_key();
};

TEST_F(InstallerSignature, VerifiesOnlyThePublishersSignatureOfThisVeryFile) {
  const auto other = dir / "other.exe";
  write(other, "another program");
  // `prepare` brings the files into the state to be judged; a `reason` of nothing means that
  // verification must succeed.
  struct Case {
    const char* what;
    std::function<void()> prepare;
    std::optional<std::string> reason;
  };
  const KeyPair stranger = new_key();
  const std::vector<Case> cases = {
      {"good", [&] { sign(installer, publisher, signature_path(installer)); }, std::nullopt},
      {"a byte changed",
       [&] {
         sign(installer, publisher, signature_path(installer));
         // Opening for both reading and writing keeps the contents, so only the byte at offset
         // 1000 turns from M to X and the length stays the same.
         std::fstream f(installer, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(1000);
         f.put('X');
       },
       "its signature is not the publisher's signature of this file"},
      {"another file's", [&] { sign(other, publisher, signature_path(installer)); },
       "its signature is not the publisher's signature of this file"},
      {"none", [&] { fs::remove(signature_path(installer)); }, "no signature was found beside it"},
      {"other key", [&] { sign(installer, stranger, signature_path(installer)); },
       "its signature is not the publisher's signature of this file"},
      {"not a signature", [&] { write(signature_path(installer), "hello"); },
       "its signature file does not hold a signature"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Undoes the changed byte of an earlier case. The signature file is not reset, so each case
    // has to write or remove it itself.
    write(installer, std::string(200000, 'M') + "installer body");
    c.prepare();
    EXPECT_EQ(verify_installer(installer, signature_path(installer), publisher.public_pem), c.reason);
  }
  // The signature file still holds "hello" from the last case, so this also expects an unusable
  // key to be reported ahead of an unusable signature.
  EXPECT_EQ(verify_installer(installer, signature_path(installer), "not a key"),
            "the publisher key of this build is not an Ed25519 public key");
}

// Stands in for the system's desktop and reports success for everything. Only open_path keeps a
// record.
class RecordingDesktop final : public Desktop {
 public:
  std::optional<std::string> open_url(const std::string&, const std::optional<std::string>&) override { return {}; }
  std::optional<std::string> open_path(const fs::path& p, const std::optional<std::string>&) override {
    // The hook runs before the file is read, so the recorded bytes show what a program started at
    // that moment would get.
    if (before_open) before_open();
    opened.push_back(p.string());
    std::ifstream in(p, std::ios::binary);
    opened_bytes.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return {};
  }
  std::optional<std::string> reveal_item(const fs::path&) override { return {}; }
  void message(const std::string&, const std::string&, const std::string&) override {}
  std::optional<fs::path> choose_folder(const std::optional<std::string>&, const std::optional<fs::path>&) override {
    return {};
  }
  std::vector<std::string> opened;
  std::vector<std::string> opened_bytes;
  // Runs as the program is started: another program changing the file then.
  std::function<void()> before_open;
};

// Turns the service's callback into a plain return value: "opened", "refused: " with the reason,
// or "(no answer)" after ten seconds, so a lost answer fails the test and does not hang it. The
// promise is shared so that an answer arriving after that still has somewhere to go.
std::string open_path(OpenerService& s, const fs::path& path) {
  Call c;
  c.command = "plugin:opener|open_path";
  c.args = {{"path", path.string()}};
  auto answer = std::make_shared<std::promise<std::string>>();
  auto future = answer->get_future();
  s.handle("open_path", std::move(c), Scopes{}, [answer](Reply r) {
    answer->set_value(std::holds_alternative<Rejection>(r) ? "refused: " + std::get<Rejection>(r).message : "opened");
  });
  return future.wait_for(std::chrono::seconds(10)) == std::future_status::ready ? future.get() : "(no answer)";
}

TEST_F(InstallerSignature, TheOpenerStartsAVerifiedInstallerAndRemovesARefusedOne) {
  auto desktop = std::make_shared<RecordingDesktop>();
  // With no main-thread function, the verified installer is opened on the checker's own thread.
  OpenerService s(desktop, nullptr, InstallerCheck{"platewise.exe", publisher.public_pem});

  const std::string signed_bytes = std::string(200000, 'M') + "installer body";
  write(installer, signed_bytes);
  sign(installer, publisher, signature_path(installer));
  // The file at its own path is swapped once it has been checked: what starts
  // is still the checked copy, in a folder and a file nothing else can write.
  desktop->before_open = [&] { write(installer, "a different program"); };
  EXPECT_EQ(open_path(s, installer), "opened");
  ASSERT_EQ(desktop->opened.size(), 1u);
  const fs::path started = desktop->opened.front();
  // Starting from another path under the same file name shows that the private copy was used.
  EXPECT_NE(started, installer);
  EXPECT_EQ(started.filename(), "platewise.exe");
  EXPECT_EQ(desktop->opened_bytes.front(), signed_bytes);
  // owner_all is mode 0700; the file's read and execute bits below make 0500.
  EXPECT_EQ(fs::status(started.parent_path()).permissions(), fs::perms::owner_all);
  EXPECT_EQ(fs::status(started).permissions(), fs::perms::owner_read | fs::perms::owner_exec);
  // A started copy is kept by the service, so the test has to clear its folder itself.
  fs::remove_all(started.parent_path());
  // Left in place, the hook would overwrite the installer again when the PDF is opened at the end.
  desktop->before_open = nullptr;
  write(installer, signed_bytes);

  // The bytes are right again and only the key is a stranger's, so the signature alone causes the
  // refusal.
  sign(installer, new_key(), signature_path(installer));
  EXPECT_EQ(open_path(s, installer),
            "refused: The installer failed verification: its signature is not the publisher's signature of this file");
  EXPECT_FALSE(fs::exists(installer));
  EXPECT_FALSE(fs::exists(signature_path(installer)));
  EXPECT_EQ(desktop->opened.size(), 1u) << "the refused installer was never started";
  // A link in the installer's place is not followed.
  write(dir / "elsewhere.exe", signed_bytes);
  // The name is free for a link because the refusal above removed the installer.
  fs::create_symlink(dir / "elsewhere.exe", installer);
  // The signature fits the bytes the link leads to, so the refusal can only come from the link
  // itself.
  sign(dir / "elsewhere.exe", publisher, signature_path(installer));
  // rfind with position 0 tests for a prefix, which leaves out the system's own error text at the
  // end.
  EXPECT_EQ(open_path(s, installer).rfind("refused: The installer failed verification: cannot open " + installer.string(), 0), 0u);
  EXPECT_EQ(desktop->opened.size(), 1u);

  // Other files open without a signature.
  write(dir / "kot.pdf", "%PDF-1.7");
  EXPECT_EQ(open_path(s, dir / "kot.pdf"), "opened");
}

}  // namespace
