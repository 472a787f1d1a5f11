#pragma once
// Home-relative paths and the save targets of files written for the assistant.
// Pure string work: nothing here touches the disk.
#include <optional>
#include <string>
#include <string_view>

#include "core/support/result.h"

namespace tessary {

struct KnownFolders {
  std::string home;
  std::optional<std::string> documents;  // absent when the system has none
  std::optional<std::string> videos;
  std::string temporary;
};

// "." components dropped, each ".." removes the component before it, repeated
// separators collapsed. The path must be absolute.
std::string normalise_path(std::string_view absolute);

// "~" is home, "~/rest" is home/rest, anything else unchanged; the result must
// be absolute and is normalised.
lab::Result<std::string> resolve_home_path(std::string_view given, std::string_view home);

// The last component of a path ("" when there is none).
std::string_view last_component(std::string_view path);

// The extension of the last component, without the dot ("" when none).
std::string_view extension_of(std::string_view path);

std::string ascii_lower(std::string_view text);

// Where mcp_write puts a file of a kind ("scene", "report", "video-mp4",
// "video-webm"), from an optional path and a title.
lab::Result<std::string> save_target(std::string_view kind, std::string_view path,
                                     std::string_view title, const KnownFolders& folders);

// The name with each of NUL, '"', '*', '/', ':', '<', '>', '?', '\\' and '|'
// replaced by "-": characters a file name cannot hold on one system or another.
std::string safe_file_name(std::string_view name);

// The parent folder of a path ("/" for a file at the root).
std::string parent_of(std::string_view path);

}  // namespace tessary
