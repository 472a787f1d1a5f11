/*
 * Rewrites and checks paths as text, and builds on that to choose where a file is saved.
 * save_target follows one of two routes: a given path is resolved, then checked for its extension
 * and for lying under home, while an empty one is replaced by a name built from the kind's folder
 * and the title. The home check compares text, so both sides must have gone through normalise_path
 * first.
 */
#include "paths.h"

#include <array>
#include <vector>

namespace tessary {
namespace {

// What one kind of saved file needs: the subfolder and name used when no path is given, and the
// extensions accepted when one is.
struct KindRule {
  std::string_view kind;
  std::string_view folder;
  std::string_view defaultName;
  std::array<std::string_view, 2> extensions;  // the first is the default; "" ends the list
  bool video;
};

constexpr std::array<KindRule, 4> kKinds = {{
    {"scene", "Tessary Scenes", "Scene", {"psim", "json"}, false},
    {"report", "Tessary Reports", "Simulation Report", {"pdf", ""}, false},
    {"video-mp4", "Tessary", "Simulation", {"mp4", "mov"}, true},
    {"video-webm", "Tessary", "Simulation", {"webm", ""}, true},
}};

std::string join(std::string_view base, std::string_view name) {
  std::string out(base);
  if (out.empty() || out.back() != '/') out += '/';
  out += name;
  return out;
}

// The prefix ends in a slash so that "/home/u2/a" does not count as inside "/home/u". Home itself
// is refused.
bool inside_home(const std::string& path, const std::string& home) {
  if (path == home) return false;
  std::string prefix = home == "/" ? home : home + "/";
  return path.compare(0, prefix.size(), prefix) == 0 && path.size() > prefix.size();
}

}  // namespace

std::string normalise_path(std::string_view absolute) {
  std::vector<std::string_view> parts;
  size_t i = 0;
  while (i < absolute.size()) {
    size_t slash = absolute.find('/', i);
    if (slash == std::string_view::npos) slash = absolute.size();
    std::string_view part = absolute.substr(i, slash - i);
    if (part == "..") {
      // At the root there is nothing to remove and ".." is dropped: "/../a/./b" gives "/a/b".
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = slash + 1;
  }
  std::string out;
  for (std::string_view part : parts) {
    out += '/';
    out += part;
  }
  return out.empty() ? "/" : out;
}

lab::Result<std::string> resolve_home_path(std::string_view given, std::string_view home) {
  // The system would stop reading the path at a NUL and use a shorter one.
  if (given.find('\0') != std::string_view::npos)
    return lab::Error{"The path contains a NUL character."};
  std::string path;
  if (given == "~") {
    path = std::string(home);
  } else if (given.substr(0, 2) == "~/") {
    path = join(home, given.substr(2));
  } else {
    // "~name" is not expanded; it lands here and fails the absolute check below.
    path = std::string(given);
  }
  if (path.empty() || path[0] != '/') {
    return lab::Error{"Give an absolute path (or one starting with ~/)."};
  }
  return normalise_path(path);
}

std::string_view last_component(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  size_t slash = path.rfind('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (name == "." || name == ".." || name == "/") return {};
  return name;
}

std::string_view extension_of(std::string_view path) {
  std::string_view name = last_component(path);
  size_t dot = name.rfind('.');
  // A name whose only dot comes first, such as ".psim", has no extension; "a.tar.gz" gives "gz".
  if (dot == std::string_view::npos || dot == 0) return {};
  return name.substr(dot + 1);
}

// Only A to Z change, whatever the locale, so the bytes of UTF-8 letters stay intact.
std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string safe_file_name(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    switch (c) {
      case '\0':
      case '"':
      case '*':
      case '/':
      case ':':
      case '<':
      case '>':
      case '?':
      case '\\':
      case '|':
        c = '-';
        break;
      default:
        break;
    }
  }
  return out;
}

// A path without a slash also gives "/", so a caller with a relative path must handle that case
// itself, as replace_file does.
std::string parent_of(std::string_view path) {
  size_t slash = path.rfind('/');
  if (slash == std::string_view::npos || slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

lab::Result<std::string> save_target(std::string_view kind, std::string_view path,
                                     std::string_view title, const KnownFolders& folders) {
  const KindRule* rule = nullptr;
  for (const KindRule& candidate : kKinds) {
    if (candidate.kind == kind) rule = &candidate;
  }
  if (!rule) return lab::Error{"unknown kind " + std::string(kind)};

  if (!path.empty()) {
    auto resolved = resolve_home_path(path, folders.home);
    if (!resolved) return resolved;
    std::string extension = ascii_lower(extension_of(*resolved));
    bool allowed = false;
    std::string list;
    for (std::string_view candidate : rule->extensions) {
      // Without this skip the empty filler entry would match a path that has no extension.
      if (candidate.empty()) continue;
      if (!list.empty()) list += " or .";
      list += candidate;
      if (extension == candidate) allowed = true;
    }
    if (!allowed) return lab::Error{"The path must end in ." + list};
    // Home may come with a trailing slash, which would spoil the prefix comparison.
    if (!inside_home(*resolved, normalise_path(folders.home))) {
      return lab::Error{"Files can only be written inside the home folder."};
    }
    return resolved;
  }

  const std::optional<std::string>& special = rule->video ? folders.videos : folders.documents;
  std::string base = special ? *special : folders.home;
  // Slashes in the title become dashes, so it cannot add folders: a scene titled "A/B" with
  // documents at "/home/u/Documents" goes to "/home/u/Documents/Tessary Scenes/A-B.psim".
  std::string name = title.empty() ? std::string(rule->defaultName) : safe_file_name(title);
  name += '.';
  name += rule->extensions[0];
  return join(join(base, rule->folder), name);
}

}  // namespace tessary
