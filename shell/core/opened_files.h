#pragma once
// Files opened from the system: the command-line paths waiting for the page.
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tessary {

// The arguments whose extension is "psim" in any ASCII case.
std::vector<std::string> scene_arguments(const std::vector<std::string>& arguments);

class OpenedFiles {
 public:
  void append(const std::vector<std::string>& paths);
  bool empty() const;
  // Takes the whole list, leaving it empty.
  std::vector<std::string> take();

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> paths_;
};

// One [name, text, ""] per readable UTF-8 file, or [path, "", error].
nlohmann::json opened_file_triples(const std::vector<std::string>& paths);

// The last component of a path, or the fallback when it has none or it is not
// valid UTF-8.
std::string display_file_name(const std::string& path, const std::string& fallback);

}  // namespace tessary
