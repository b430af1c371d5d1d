/*
 * Hands files and addresses to other programs and puts up modal GTK dialogs. Opening goes either
 * to a program the caller names, started directly, or to the default GIO finds for a URI; plain
 * paths are turned into file URIs for that second route. These calls answer nothing on success and
 * an error text on failure. The dialogs go through MainThread::run, so the calling thread waits
 * until the user has answered.
 */
#include "shell/gtk_desktop.hpp"

#include <gio/gio.h>

namespace pw::shell {

namespace {

// Takes over the error and frees it, so callers must not touch it afterwards. A null error, or one
// without a message, gives the fallback text.
std::string take_error(GError* error, const std::string& fallback) {
  std::string text = error && error->message ? error->message : fallback;
  if (error) g_error_free(error);
  return text;
}

// Starts `program` with one argument, without a shell in between.
std::optional<std::string> launch_with(const std::string& program, const std::string& argument) {
  // The list must end in a null pointer. The argument is passed as one entry, so spaces or quotes
  // in it need no escaping.
  gchar* argv[] = {const_cast<gchar*>(program.c_str()), const_cast<gchar*>(argument.c_str()), nullptr};
  GError* error = nullptr;
  // Success means that the program was started; its exit status is not waited for. The search flag
  // lets a bare name be found through PATH.
  if (!g_spawn_async(nullptr, argv, nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, &error))
    return take_error(error, "unable to start " + program);
  return std::nullopt;
}

std::optional<std::string> launch_default(const std::string& uri) {
  GError* error = nullptr;
  if (!g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error))
    return take_error(error, "no program opens " + uri);
  return std::nullopt;
}

// GIO does the escaping, so a space in a file name becomes %20 in the URI. Both the GFile and the
// returned string belong to this function and are released here.
std::string file_uri(const std::filesystem::path& path) {
  GFile* file = g_file_new_for_path(path.c_str());
  gchar* uri = g_file_get_uri(file);
  std::string out = uri ? uri : "";
  g_free(uri);
  g_object_unref(file);
  return out;
}

// Any kind other than "error" and "warning" is shown as information.
GtkMessageType message_type(const std::string& kind) {
  if (kind == "error") return GTK_MESSAGE_ERROR;
  if (kind == "warning") return GTK_MESSAGE_WARNING;
  return GTK_MESSAGE_INFO;
}

}  // namespace

GtkDesktop::GtkDesktop(std::shared_ptr<MainThread> main, std::function<GtkWindow*()> parent)
    : main_(std::move(main)), parent_(std::move(parent)) {}

std::optional<std::string> GtkDesktop::open_url(const std::string& url, const std::optional<std::string>& with) {
  if (with && !with->empty()) return launch_with(*with, url);
  return launch_default(url);
}

std::optional<std::string> GtkDesktop::open_path(const std::filesystem::path& path,
                                                 const std::optional<std::string>& with) {
  if (with && !with->empty()) return launch_with(*with, path.string());
  return launch_default(file_uri(path));
}

std::optional<std::string> GtkDesktop::reveal_item(const std::filesystem::path& path) {
  // The file manager's D-Bus interface selects the item; without one, the
  // folder that holds it is opened.
  GError* error = nullptr;
  if (GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error)) {
    const std::string uri = file_uri(path);
    const gchar* uris[] = {uri.c_str(), nullptr};
    // The call blocks this thread for at most 3000 milliseconds. The format packs the
    // null-terminated list as an array of strings, followed by an empty startup id. A null reply
    // means failure and leads on to the folder.
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1", "org.freedesktop.FileManager1",
        "ShowItems", g_variant_new("(^ass)", uris, ""), nullptr, G_DBUS_CALL_FLAGS_NONE, 3000, nullptr, &error);
    g_object_unref(bus);
    if (reply) {
      g_variant_unref(reply);
      return std::nullopt;
    }
  }
  // Set by whichever step failed, the connection or the call; the text is dropped because the
  // fallback reports its own result.
  if (error) g_error_free(error);
  return open_path(path.parent_path(), std::nullopt);
}

void GtkDesktop::message(const std::string& title, const std::string& text, const std::string& kind) {
  // Capturing by reference works because run returns only after the task has finished or when it
  // can no longer start.
  main_->run([&] {
    // The text goes in as an argument to "%s", so percent signs in it are shown as they are.
    GtkWidget* dialog = gtk_message_dialog_new(parent_ ? parent_() : nullptr,
                                               GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                                               message_type(kind), GTK_BUTTONS_OK, "%s", text.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), title.c_str());
    gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
  });
}

std::optional<std::filesystem::path> GtkDesktop::choose_folder(const std::optional<std::string>& title,
                                                               const std::optional<std::filesystem::path>& start) {
  // Stays empty when the user cancels, when the folder has no local path, or when the main loop
  // has stopped before the dialog could start.
  std::optional<std::filesystem::path> chosen;
  main_->run([&] {
    GtkWidget* dialog = gtk_file_chooser_dialog_new(title ? title->c_str() : "Select Folder", parent_ ? parent_() : nullptr,
                                                    GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, "_Cancel",
                                                    GTK_RESPONSE_CANCEL, "_Select", GTK_RESPONSE_ACCEPT, nullptr);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    gtk_file_chooser_set_create_folders(GTK_FILE_CHOOSER(dialog), TRUE);
    if (start && !start->empty()) gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), start->c_str());
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
      if (gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))) {
        chosen = std::filesystem::path(name);
        g_free(name);
      }
    }
    gtk_widget_destroy(dialog);
  });
  return chosen;
}

}  // namespace pw::shell
