/*
 * Screens a request fully before anything is opened. handle() turns away a missing desktop, a
 * named program and an address or path outside the scopes, then gives the opening itself to run(),
 * which moves it to the main thread if a function for that was supplied. A file with the
 * installer's name first goes to checker_, where it is copied and verified, so its answer can come
 * after handle() has returned.
 */
#include "services/opener/opener_service.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "services/opener/installer_signature.hpp"
#include "services/opener/private_copy.hpp"

namespace pw::services {

namespace {

using bridge::Json;

// A missing argument and one that is not a text give the same result: nothing.
std::optional<std::string> text_arg(const Json& args, const char* name) {
  const auto it = args.find(name);
  if (it == args.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// A named program would let a page start any program on the machine with a
// file of its choice; only the system's associated program is used.
bool names_a_program(const Json& args) {
  const auto it = args.find("with");
  return it != args.end() && !it->is_null();
}

Json nothing() { return Json(nullptr); }

}  // namespace

OpenerService::OpenerService(std::shared_ptr<bridge::Desktop> desktop, MainThread on_main_thread,
                             InstallerCheck installer)
    : desktop_(std::move(desktop)),
      on_main_thread_(std::move(on_main_thread)),
      installer_(std::move(installer)),
      checker_(std::make_unique<bridge::WorkerPool>(1)) {}

// Without a main-thread function the task runs at once on the calling thread, which for an
// installer is the checker's thread.
void OpenerService::run(std::function<void()> task) const {
  if (on_main_thread_) on_main_thread_(std::move(task));
  else task();
}

bool OpenerService::handle(const std::string& command, bridge::Call call, const bridge::Scopes& scopes,
                           bridge::Responder respond) {
  // Only an unknown command returns false, and respond is then left untouched; a refused request
  // still returns true.
  if (command != "open_url" && command != "open_path" && command != "reveal_item_in_dir") return false;
  if (!desktop_) {
    respond(bridge::reject("no desktop is available to open anything"));
    return true;
  }
  if (names_a_program(call.args)) {
    respond(bridge::reject("opening with a named program is not allowed"));
    return true;
  }

  if (command == "open_url") {
    auto url = text_arg(call.args, "url");
    if (!url || url->empty()) {
      respond(bridge::reject("open_url needs the url to open"));
      return true;
    }
    if (!scopes.allows_url(*url)) {
      respond(bridge::reject("Not allowed to open url " + *url));
      return true;
    }
    run([desktop = desktop_, url = *url, respond] {
      auto error = desktop->open_url(url, std::nullopt);
      respond(error ? bridge::reject(*error) : bridge::Reply(nothing()));
    });
    return true;
  }

  // open_path takes `path`; reveal_item_in_dir takes `path` or a list `paths`.
  std::vector<std::string> paths;
  // A text `path` wins over `paths`. open_path given only a list ends in the rejection below.
  if (auto path = text_arg(call.args, "path")) {
    paths.push_back(*path);
  } else if (command == "reveal_item_in_dir" && call.args.contains("paths") && call.args["paths"].is_array()) {
    for (const auto& p : call.args["paths"]) {
      if (!p.is_string()) {
        respond(bridge::reject("reveal_item_in_dir needs paths as texts"));
        return true;
      }
      paths.push_back(p.get<std::string>());
    }
  }
  if (paths.empty() || paths.front().empty()) {
    respond(bridge::reject(command + " needs the path to open"));
    return true;
  }
  // Each path is judged before the first is opened, so one bad entry refuses the whole list. An
  // empty entry further down is caught here, as it is not absolute. "/a/b/../c.pdf" goes on as
  // "/a/c.pdf".
  for (auto& p : paths) {
    if (!std::filesystem::path(p).is_absolute()) {
      respond(bridge::reject(command + " needs an absolute path, not " + p));
      return true;
    }
    if (!scopes.allows_path(p)) {
      respond(bridge::reject("Not allowed to open path " + p));
      return true;
    }
    // The scope judged the normalised path; open exactly that one.
    p = std::filesystem::path(p).lexically_normal().string();
  }

  if (command == "open_path" && std::filesystem::path(paths.front()).filename() == installer_.file_name) {
    checker_->post([this, installer = std::filesystem::path(paths.front()), respond] {
      auto refuse = [&](const std::string& reason) {
        // Neither is kept: nothing unverified is left to start by hand.
        std::error_code ignored;
        // If the path is a link, this removes the link and not the file it points to.
        std::filesystem::remove(installer, ignored);
        std::filesystem::remove(signature_path(installer), ignored);
        respond(bridge::reject("The installer failed verification: " + reason));
      };
      // The bytes checked are the bytes started: the file at its own path
      // could be replaced between the check and the start.
      std::error_code ec;
      std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
      if (ec) temp = "/tmp";
      // Shared because the task given to run() must be copyable and a PrivateCopy is not. The last
      // holder to go deletes the folder unless keep() was called.
      auto copy = std::make_shared<PrivateCopy>(installer, temp);
      if (copy->error()) return refuse(*copy->error());
      // The signature is read from beside the original, since the private folder holds the
      // installer alone.
      if (auto reason = verify_installer(copy->path(), signature_path(installer), installer_.public_key_pem))
        return refuse(*reason);
      run([desktop = desktop_, copy, respond] {
        auto error = desktop->open_path(copy->path(), std::nullopt);
        // After a failed start the copy is not kept and goes with its folder, while the original
        // and its signature stay.
        if (!error) copy->keep();  // the installer runs from it
        respond(error ? bridge::reject(*error) : bridge::Reply(nothing()));
      });
    });
    return true;
  }

  // Stops at the first error, when earlier items have already been shown, so that respond is
  // called once. For open_path the list has a single entry.
  run([desktop = desktop_, command, paths = std::move(paths), respond] {
    for (const auto& p : paths) {
      auto error = command == "open_path" ? desktop->open_path(p, std::nullopt) : desktop->reveal_item(p);
      if (error) {
        respond(bridge::reject(*error));
        return;
      }
    }
    respond(nothing());
  });
  return true;
}

}  // namespace pw::services
