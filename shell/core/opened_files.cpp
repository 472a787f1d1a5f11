/*
 * Picks scene paths out of an argument list, queues them behind a mutex and turns a list of paths
 * into JSON rows. The disk is read only in that last step, which does not hold the lock.
 */
#include "opened_files.h"

#include "files.h"
#include "paths.h"

namespace tessary {

std::vector<std::string> scene_arguments(const std::vector<std::string>& arguments) {
  std::vector<std::string> scenes;
  for (const std::string& argument : arguments) {
    if (ascii_lower(extension_of(argument)) == "psim") scenes.push_back(argument);
  }
  return scenes;
}

void OpenedFiles::append(const std::vector<std::string>& paths) {
  std::lock_guard lock(mutex_);
  paths_.insert(paths_.end(), paths.begin(), paths.end());
}

bool OpenedFiles::empty() const {
  std::lock_guard lock(mutex_);
  return paths_.empty();
}

// Swapping under the lock means a path appended at the same moment lands in this list or the next
// one, not in both.
std::vector<std::string> OpenedFiles::take() {
  std::vector<std::string> taken;
  std::lock_guard lock(mutex_);
  taken.swap(paths_);
  return taken;
}

std::string display_file_name(const std::string& path, const std::string& fallback) {
  std::string_view name = last_component(path);
  if (name.empty() || !is_utf8(name)) return fallback;
  return std::string(name);
}

nlohmann::json opened_file_triples(const std::vector<std::string>& paths) {
  nlohmann::json triples = nlohmann::json::array();
  for (const std::string& path : paths) {
    auto text = read_text_file(path);
    if (text) {
      triples.push_back({display_file_name(path, "scene.psim"), *text, ""});
    } else {
      // lossy_utf8 is needed because nlohmann's dump() throws on invalid UTF-8 by default.
      triples.push_back({lossy_utf8(path), "", text.error()});
    }
  }
  return triples;
}

}  // namespace tessary
