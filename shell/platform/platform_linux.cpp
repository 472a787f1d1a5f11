/*
 * Answers the platform questions through GLib: where the user's folders are, how to open something
 * with its default application, and what an environment variable holds. Strings are copied into
 * std::string before the GLib memory behind them is freed or can change. The folder functions only
 * compute paths and create nothing.
 */
#include <gio/gio.h>

#include <cstdlib>

#include "platform.h"
#include "settings.h"

namespace tessary::platform {
namespace {

// An empty answer makes save_target fall back on the home folder.
std::optional<std::string> special_folder(GUserDirectory which) {
  const char* path = g_get_user_special_dir(which);
  if (!path) return std::nullopt;
  // Without a user-dirs file GLib may answer the home folder itself.
  if (std::string(path) == g_get_home_dir()) return std::nullopt;
  return std::string(path);
}

// The name is copied first because a string_view need not end in the NUL that g_build_filename
// relies on.
std::string joined(const char* base, std::string_view name) {
  gchar* path = g_build_filename(base, std::string(name).c_str(), nullptr);
  std::string out(path);
  g_free(path);
  return out;
}

}  // namespace

KnownFolders known_folders() {
  KnownFolders folders;
  folders.home = g_get_home_dir();
  folders.documents = special_folder(G_USER_DIRECTORY_DOCUMENTS);
  folders.videos = special_folder(G_USER_DIRECTORY_VIDEOS);
  folders.temporary = g_get_tmp_dir();
  return folders;
}

std::string configuration_folder() { return joined(g_get_user_config_dir(), kApplicationId); }

std::string data_folder() { return joined(g_get_user_data_dir(), kApplicationId); }

lab::Result<Done> open_with_system(const std::string& address_or_path) {
  std::string uri = address_or_path;
  if (!address_or_path.empty() && address_or_path[0] == '/') {
    GError* error = nullptr;
    gchar* file_uri = g_filename_to_uri(address_or_path.c_str(), nullptr, &error);
    if (!file_uri) {
      std::string message = error->message;
      g_error_free(error);
      return lab::Error{message};
    }
    uri = file_uri;
    g_free(file_uri);
  }
  GError* error = nullptr;
  if (!g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) {
    std::string message = error ? error->message : "could not open " + uri;
    if (error) g_error_free(error);
    return lab::Error{message};
  }
  return Done{};
}

// A variable that is set but empty gives an empty string, not nullopt.
std::optional<std::string> environment_variable(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
}

}  // namespace tessary::platform
