#pragma once
// Facilities that differ between the desktop systems. This file holds their
// Linux implementation's interface; a Windows implementation must provide the
// same functions:
// - known_folders(): home (%USERPROFILE%), Documents and Videos from the known
//   folders FOLDERID_Documents and FOLDERID_Videos (absent when the call
//   fails), and the temporary folder (GetTempPathW), all as UTF-8.
// - configuration_folder(): FOLDERID_RoamingAppData joined with the
//   application identifier; data_folder(): FOLDERID_LocalAppData likewise,
//   for the webview's storage.
// - open_with_system(): ShellExecuteW with "open" for an address or a file,
//   failing with the system's message.
// - environment_variable(): _wgetenv, converted to UTF-8.
// The webview itself (WebKitGTK here) would be WebView2 on Windows: the page
// scheme answered from WebResourceRequested with the same headers, the bridge
// as a host object or web message whose sender frame is reported by the
// frame's own WebMessageReceived source, and the navigation rules on
// NavigationStarting and FrameNavigationStarting. The installer is Windows
// only; Linux builds run from the build tree.
#include <optional>
#include <string>

#include "core/support/result.h"
#include "files.h"
#include "paths.h"

namespace tessary::platform {

KnownFolders known_folders();
std::string configuration_folder();
std::string data_folder();
lab::Result<Done> open_with_system(const std::string& address_or_path);
std::optional<std::string> environment_variable(const char* name);

}  // namespace tessary::platform
