// platewise-cloud-standin: the cloud registry, document store and downloads
// on this machine's loopback address, for running and testing the desk
// application without the maker's cloud.
//
//   platewise-cloud-standin --data FILE [--seed FILE] [--port N]
//       [--templates DIR (default: the repository's templates/)] [--installer DIR] [--allow-origin ORIGIN]...
//       [--test-switches] [--fail500 SCOPE] [--delay SCOPE:MS] [--exit-with-parent]
//   platewise-cloud-standin --hash-password [--iterations N]   (password on stdin)
//   platewise-cloud-standin --sign-file FILE [--signing-key PEM]   (writes FILE.sig)

#include "data_file.hpp"
#include "password_hash.hpp"
#include "server.hpp"
#include "services/opener/installer_signature.hpp"
#include "services/opener/installer_signing.hpp"

#include <csignal>
#include <fstream>
#include <iostream>
#include <pthread.h>
#include <sys/prctl.h>
#include <thread>

namespace {

struct Flags {
  standin::ServerOptions server;
  std::filesystem::path seed = PW_STANDIN_SEED;
  bool hash_password = false;
  std::filesystem::path sign_file;
  std::filesystem::path signing_key = PW_STANDIN_SIGNING_KEY;
  int iterations = standin::kDefaultIterations;
  bool exit_with_parent = false;
  standin::Json initial_switches = standin::Json::object();
  bool origins_given = false;
};

constexpr const char* kUsage =
    "usage: platewise-cloud-standin --data FILE [--seed FILE] [--port N] [--templates DIR] [--installer DIR]\n"
    "       [--allow-origin ORIGIN]... [--test-switches] [--fail500 SCOPE] [--delay SCOPE:MS] [--exit-with-parent]\n"
    "       platewise-cloud-standin --hash-password [--iterations N]   (reads the password from standard input)\n"
    "       platewise-cloud-standin --sign-file FILE [--signing-key PEM]   (writes FILE.sig with the test key)\n";

bool parse_int(const std::string& text, int& out) {
  try {
    std::size_t used = 0;
    out = std::stoi(text, &used);
    return used == text.size();
  } catch (...) {
    return false;
  }
}

// An error text, or empty when the flags are usable.
std::string parse(int argc, char** argv, Flags& flags) {
  for (int i = 1; i < argc; ++i) {
    std::string flag = argv[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    if (flag == "--hash-password") {
      flags.hash_password = true;
    } else if (flag == "--test-switches") {
      flags.server.test_switches = true;
    } else if (flag == "--exit-with-parent") {
      flags.exit_with_parent = true;
    } else if (flag == "--port" || flag == "--iterations") {
      auto v = value();
      int n = 0;
      if (!v || !parse_int(*v, n) || n < 0) return flag + " needs a whole number";
      (flag == "--port" ? flags.server.port : flags.iterations) = n;
    } else if (flag == "--sign-file" || flag == "--signing-key") {
      auto v = value();
      if (!v || v->empty()) return flag + " needs a path";
      (flag == "--sign-file" ? flags.sign_file : flags.signing_key) = *v;
    } else if (flag == "--data" || flag == "--seed" || flag == "--templates" || flag == "--installer") {
      auto v = value();
      if (!v || v->empty()) return flag + " needs a path";
      if (flag == "--data") flags.server.data = *v;
      if (flag == "--seed") flags.seed = *v;
      if (flag == "--templates") flags.server.templates = *v;
      if (flag == "--installer") flags.server.installer = *v;
    } else if (flag == "--allow-origin") {
      auto v = value();
      if (!v || v->empty()) return flag + " needs an origin";
      if (!flags.origins_given) flags.server.allowed_origins.clear();
      flags.origins_given = true;
      flags.server.allowed_origins.push_back(*v);
    } else if (flag == "--fail500") {
      auto v = value();
      if (!v) return flag + " needs a scope";
      flags.initial_switches["status500"] = *v;
    } else if (flag == "--delay") {
      auto v = value();
      auto colon = v ? v->find(':') : std::string::npos;
      int ms = 0;
      if (colon == std::string::npos || !parse_int(v->substr(colon + 1), ms)) return flag + " needs SCOPE:MS";
      flags.initial_switches["delay"] = {{"scope", v->substr(0, colon)}, {"ms", ms}};
    } else {
      return "unknown argument " + flag;
    }
  }
  if (flags.iterations < 1) return "--iterations must be at least 1";
  if (!flags.hash_password && flags.sign_file.empty() && flags.server.data.empty()) return "--data is required";
  return {};
}

int hash_from_stdin(int iterations) {
  std::string password;
  if (!std::getline(std::cin, password)) {
    std::cerr << "no password on standard input\n";
    return 2;
  }
  auto hash = standin::hash_password(password, iterations);
  if (!hash) {
    std::cerr << "the random source failed\n";
    return 1;
  }
  std::cout << *hash << '\n';
  return 0;
}

// Signs a test installer the way the publisher signs a real one, with the
// stand-in's test key (the key the default build verifies against).
int sign_file(const std::filesystem::path& file, const std::filesystem::path& key_file) {
  std::ifstream key_in(key_file, std::ios::binary);
  if (!key_in) {
    std::cerr << "cannot read the signing key " << key_file << '\n';
    return 1;
  }
  const std::string key((std::istreambuf_iterator<char>(key_in)), std::istreambuf_iterator<char>());
  auto signature = pw::services::sign_installer(file, key);
  if (auto* error = std::get_if<std::string>(&signature)) {
    std::cerr << *error << '\n';
    return 1;
  }
  const auto& bytes = std::get<std::vector<unsigned char>>(signature);
  std::ofstream out(pw::services::signature_path(file), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) {
    std::cerr << "cannot write " << pw::services::signature_path(file) << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Flags flags;
  if (auto error = parse(argc, argv, flags); !error.empty()) {
    std::cerr << error << '\n' << kUsage;
    return 2;
  }
  if (flags.hash_password) return hash_from_stdin(flags.iterations);
  if (!flags.sign_file.empty()) return sign_file(flags.sign_file, flags.signing_key);
  if (flags.exit_with_parent) prctl(PR_SET_PDEATHSIG, SIGTERM);
  // The repository's print templates, when no folder is named and they are there.
  std::error_code ec;
  if (!flags.server.templates && std::filesystem::is_directory(PW_STANDIN_TEMPLATES, ec))
    flags.server.templates = PW_STANDIN_TEMPLATES;

  auto loaded = standin::load_data(flags.server.data, flags.seed);
  if (auto* error = std::get_if<std::string>(&loaded)) {
    std::cerr << *error << '\n';
    return 1;
  }
  standin::TestSwitches switches;
  if (auto refusal = switches.apply(flags.initial_switches)) {
    std::cerr << refusal->message << '\n';
    return 2;
  }

  // Signals are taken by one thread with sigwait; every other thread
  // (the server's workers included) inherits the blocked mask.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  standin::CloudServer server(flags.server, std::get<standin::Json>(std::move(loaded)), switches);
  std::atomic<bool> finished{false};
  std::thread signal_thread([&] {
    int received = 0;
    sigwait(&signals, &received);
    // The server may be between two listens; stop until run() has returned.
    while (!finished) {
      server.shutdown();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });

  auto error = server.run();
  finished = true;
  pthread_kill(signal_thread.native_handle(), SIGTERM);
  signal_thread.join();
  if (!error.empty()) {
    std::cerr << error << '\n';
    return 1;
  }
  return 0;
}
