#include "startup.hpp"

#include <pthread.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <stdexcept>

#include "documents/default_templates.hpp"
#include "services/folders.hpp"
#include "shell/shell.hpp"

namespace pw {

namespace {

// Lives on the stack of the thread that starts the job, and holds only a pointer to the body, so
// that thread must join before it returns.
struct StartupJob {
  const std::function<config::AppContext()>* body;
  ContextBuild result;
};

std::string one_line(std::string text) {
  for (auto& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

// Both handlers are needed: an exception that left a thread's start function would end the process
// instead of being reported.
void* context_thread_main(void* data) {
  auto* job = static_cast<StartupJob*>(data);
  pthread_setname_np(pthread_self(), "gen-app-context");
  try {
    job->result.context.emplace((*job->body)());
  } catch (const std::exception& e) {
    job->result.failure = one_line(e.what());
  } catch (...) {
    job->result.failure = "unknown failure";
  }
  return nullptr;
}

void fatal(const std::string& line) { std::cerr << "platewise-desk: " << one_line(line) << "\n" << std::flush; }

config::AppContext app_context_thread_body() {
  // Lets tests reach the failed-start path on purpose.
  if (const char* fail = std::getenv("PLATEWISE_FAIL_CONTEXT"); fail && std::strcmp(fail, "1") == 0)
    throw std::runtime_error("PLATEWISE_FAIL_CONTEXT is set");
  return config::app_context(config::EmbeddedFiles(config::embedded_ui_entries()));
}

}  // namespace

ContextBuild build_on_startup_thread(const std::function<config::AppContext()>& body) {
  StartupJob job{&body, {}};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, kStartupStackBytes);
  pthread_t thread;
  const int created = pthread_create(&thread, &attr, context_thread_main, &job);
  pthread_attr_destroy(&attr);
  if (created != 0) {
    // pthread_create returns its error number and does not set errno, so the return value goes to
    // strerror.
    job.result.failure = std::string("unable to create thread with 8MiB stack: ") + std::strerror(created);
    return std::move(job.result);
  }
  // The result may be read only after the join, which makes the thread's writes visible here.
  pthread_join(thread, nullptr);
  // An exception with an empty message would leave both fields empty; this gives such a failure a
  // text.
  if (!job.result.context && job.result.failure.empty()) job.result.failure = "no context was built";
  return std::move(job.result);
}

int run_desktop_host(int argc, char** argv) {
  shell::WindowOptions options;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--automation") == 0) options.automation = true;

  ContextBuild built = build_on_startup_thread(app_context_thread_body);
  if (!built.context) {
    if (built.failure.rfind("unable to create thread", 0) == 0) fatal(built.failure);
    else fatal("the generated application context failed during its creation: " + built.failure);
    return kFatalExitCode;
  }
  const config::AppContext ctx = std::move(*built.context);
  // A new user's print folder starts with the templates the program comes
  // with; without them nothing could print until one was downloaded.
  const auto print_folder = services::resolve_folders(ctx.identifier).app_data / "print";
  if (auto why = documents::fill_empty_print_folder(documents::this_process_default_templates(), print_folder))
    std::cerr << "platewise-desk: " << one_line(*why) << "\n";
  try {
    if (auto error = shell::run_window(ctx, options)) {
      fatal("error while running the application: " + *error);
      return kFatalExitCode;
    }
  } catch (const std::exception& e) {
    fatal(std::string("error while running the application: ") + e.what());
    return kFatalExitCode;
  }
  return 0;
}

}  // namespace pw
