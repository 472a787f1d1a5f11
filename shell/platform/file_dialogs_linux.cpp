/*
 * Shows GTK's native file choosers and WebKit's print dialog, or stands in for them when the test
 * variable is set. Each public function looks at that variable first; if it names a folder, the
 * request is recorded there and answered without a window. Otherwise a file dialog goes through
 * show(), which moves the caller's callback to the heap, and on_response() takes it back, releases
 * the dialog and calls it. The callback therefore runs before the function returns in test mode,
 * but later, from the main loop, with a real dialog.
 */
#include <memory>
#include <nlohmann/json.hpp>

#include "file_dialogs.h"
#include "platform.h"
#include "replace_file.h"

namespace tessary::platform {
namespace {

constexpr const char* kTestDialogs = "TESSARY_TEST_DIALOGS";

// No filter becomes JSON null, so the "filter" member is present either way.
nlohmann::json filter_json(const std::optional<FileFilter>& filter) {
  if (!filter) return nullptr;
  return {{"name", filter->name}, {"patterns", filter->patterns}};
}

// Appends one request to the test folder's record.
void record_request(const std::string& folder, const nlohmann::json& request) {
  std::string path = folder + "/dialogs.jsonl";
  auto old = read_text_file(path);
  // The compact dump keeps a request on one line, with sorted keys:
  // {"filter":null,"kind":"save","name":"a.psim"}. The replace handler substitutes invalid UTF-8
  // in a name or path, where the default one would throw.
  std::string text = (old ? *old : std::string()) +
                     request.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  (void)replace_file(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

void add_filter(GtkFileChooser* chooser, const std::optional<FileFilter>& filter) {
  if (!filter) return;
  // A new filter has a floating reference, which the chooser takes over when it is added, so there
  // is no unref here.
  GtkFileFilter* gtk_filter = gtk_file_filter_new();
  gtk_file_filter_set_name(gtk_filter, filter->name.c_str());
  for (const std::string& pattern : filter->patterns) {
    gtk_file_filter_add_pattern(gtk_filter, pattern.c_str());
  }
  gtk_file_chooser_add_filter(chooser, gtk_filter);
}

void on_response(GtkNativeDialog* dialog, gint response, gpointer data) {
  // Takes ownership of the callback that show() allocated and frees it on return, after the call
  // below.
  std::unique_ptr<ChosenPath> chosen(static_cast<ChosenPath*>(data));
  std::optional<std::string> path;
  if (response == GTK_RESPONSE_ACCEPT) {
    char* file = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog));
    // GTK gives null when the choice has no local path; the caller then gets the same empty answer
    // as for a cancelled dialog.
    if (file) {
      path = std::string(file);
      g_free(file);
    }
  }
  // Drops the reference gtk_file_chooser_native_new handed out. The path was copied above, so
  // nothing below needs the dialog.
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

// What the signal handlers need once print_to_test_folder has returned: a counted reference to the
// operation and a copy of the folder.
struct TestPrint {
  WebKitPrintOperation* operation;
  std::string folder;
};

// Prints straight to a PDF in the test folder through GTK's file printer,
// whose name is translated like the rest of GTK.
void print_to_test_folder(WebKitPrintOperation* operation, const std::string& folder) {
  const std::string name = "report.pdf";
  record_request(folder, {{"kind", "print"}, {"name", name}});
  GtkPrintSettings* settings = gtk_print_settings_new();
  // The printer is chosen by its displayed name, so the name must be looked up in GTK's own
  // translations to match in any language.
  gtk_print_settings_set_printer(settings, g_dgettext("gtk30", "Print to File"));
  gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
  // The output setting takes a URI, and g_filename_to_uri converts absolute paths only, so the
  // test folder must be given as one.
  gchar* uri = g_filename_to_uri((folder + "/" + name).c_str(), nullptr, nullptr);
  gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
  g_free(uri);
  GtkPageSetup* page = gtk_page_setup_new();
  GtkPaperSize* a4 = gtk_paper_size_new(GTK_PAPER_NAME_A4);
  gtk_page_setup_set_paper_size_and_default_margins(page, a4);
  gtk_paper_size_free(a4);
  webkit_print_operation_set_print_settings(operation, settings);
  webkit_print_operation_set_page_setup(operation, page);
  // The operation holds its own references to both objects by now.
  g_object_unref(settings);
  g_object_unref(page);
  // The operation lives until it has finished, failed or not.
  auto* run = new TestPrint{WEBKIT_PRINT_OPERATION(g_object_ref(operation)), folder};
  // Only records the error. WebKit emits "finished" after "failed" too, so freeing run here would
  // leave the next handler with a dangling pointer.
  g_signal_connect(operation, "failed", G_CALLBACK(+[](WebKitPrintOperation*, GError* error, gpointer data) {
    auto* run = static_cast<TestPrint*>(data);
    record_request(run->folder, {{"kind", "print failed"}, {"message", error ? error->message : ""}});
  }), run);
  // The one place that frees run and drops the reference taken above.
  g_signal_connect(operation, "finished", G_CALLBACK(+[](WebKitPrintOperation*, gpointer data) {
    std::unique_ptr<TestPrint> run(static_cast<TestPrint*>(data));
    g_object_unref(run->operation);
  }), run);
  webkit_print_operation_print(operation);
}

}  // namespace

void show_print_dialog(WebKitPrintOperation* operation, GtkWindow* parent) {
  if (auto folder = environment_variable(kTestDialogs)) return print_to_test_folder(operation, *folder);
  webkit_print_operation_run_dialog(operation, parent);
}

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
    // Calls back at once with a path such as "/tmp/t/a.psim" for the folder "/tmp/t"; no file is
    // created here.
    return chosen(*folder + "/" + suggested_name);
  }
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
      nullptr, parent, GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
  // GTK asks about an existing file before it reports the choice as accepted.
  gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(dialog), TRUE);
  gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(dialog), suggested_name.c_str());
  show(dialog, filter, std::move(chosen));
}

}  // namespace tessary::platform
