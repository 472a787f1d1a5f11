#pragma once
// The native open, save and print dialogs, attached to a parent window. A
// Windows implementation shows IFileOpenDialog and IFileSaveDialog.
//
// Test hook: when the environment variable TESSARY_TEST_DIALOGS names a
// folder, no dialog is shown. Each request is appended to "dialogs.jsonl" in
// that folder as one JSON line ({"filter", "kind", "name" or "folder"}); a
// save dialog then answers the suggested name inside that folder, an open
// dialog answers cancelled; a print request prints the page as an A4 PDF
// named "report.pdf" in that folder (a failure to print is recorded as
// {"kind": "print failed", "message"}).
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <optional>
#include <string>

#include "host.h"

namespace tessary::platform {

void show_open_dialog(GtkWindow* parent, const std::string& start_folder,
                      const std::optional<FileFilter>& filter, ChosenPath chosen);
void show_save_dialog(GtkWindow* parent, const std::string& suggested_name,
                      const std::optional<FileFilter>& filter, ChosenPath chosen);
void show_print_dialog(WebKitPrintOperation* operation, GtkWindow* parent);

}  // namespace tessary::platform
