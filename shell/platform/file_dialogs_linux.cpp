#include <memory>
#include <nlohmann/json.hpp>

#include "file_dialogs.h"
#include "platform.h"
#include "replace_file.h"

namespace tessary::platform {
namespace {

constexpr const char* kTestDialogs = "TESSARY_TEST_DIALOGS";

nlohmann::json filter_json(const std::optional<FileFilter>& filter) {
  if (!filter) return nullptr;
  return {{"name", filter->name}, {"patterns", filter->patterns}};
}

// Appends one request to the test folder's record.
void record_request(const std::string& folder, const nlohmann::json& request) {
  std::string path = folder + "/dialogs.jsonl";
  auto old = read_text_file(path);
  std::string text = (old ? *old : std::string()) +
                     request.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  (void)replace_file(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

void add_filter(GtkFileChooser* chooser, const std::optional<FileFilter>& filter) {
  if (!filter) return;
  GtkFileFilter* gtk_filter = gtk_file_filter_new();
  gtk_file_filter_set_name(gtk_filter, filter->name.c_str());
  for (const std::string& pattern : filter->patterns) {
    gtk_file_filter_add_pattern(gtk_filter, pattern.c_str());
  }
  gtk_file_chooser_add_filter(chooser, gtk_filter);
}

void on_response(GtkNativeDialog* dialog, gint response, gpointer data) {
  std::unique_ptr<ChosenPath> chosen(static_cast<ChosenPath*>(data));
  std::optional<std::string> path;
  if (response == GTK_RESPONSE_ACCEPT) {
    char* file = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog));
    if (file) {
      path = std::string(file);
      g_free(file);
    }
  }
  g_object_unref(dialog);
  (*chosen)(std::move(path));
}

void show(GtkFileChooserNative* dialog, const std::optional<FileFilter>& filter,
          ChosenPath chosen) {
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  add_filter(GTK_FILE_CHOOSER(dialog), filter);
  g_signal_connect(dialog, "response", G_CALLBACK(on_response), new ChosenPath(std::move(chosen)));
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

}  // namespace

void show_open_dialog(GtkWindow* parent, const std::string& start_folder,
                      const std::optional<FileFilter>& filter, ChosenPath chosen) {
  if (auto folder = environment_variable(kTestDialogs)) {
    record_request(*folder, {{"kind", "open"}, {"folder", start_folder}, {"filter", filter_json(filter)}});
    return chosen(std::nullopt);
  }
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
      nullptr, parent, GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr);
  gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), start_folder.c_str());
  show(dialog, filter, std::move(chosen));
}

void show_save_dialog(GtkWindow* parent, const std::string& suggested_name,
                      const std::optional<FileFilter>& filter, ChosenPath chosen) {
  if (auto folder = environment_variable(kTestDialogs)) {
    record_request(*folder, {{"kind", "save"}, {"name", suggested_name}, {"filter", filter_json(filter)}});
    return chosen(*folder + "/" + suggested_name);
  }
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
      nullptr, parent, GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
  gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(dialog), TRUE);
  gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(dialog), suggested_name.c_str());
  show(dialog, filter, std::move(chosen));
}

}  // namespace tessary::platform
