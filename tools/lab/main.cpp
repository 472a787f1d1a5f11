// The command-line runner: opens scene documents with the engine, without
// the page, so that a scene can be checked from a terminal.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "core/lab/apply_scene.h"
#include "core/scene/document.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: lab open FILE   print the status code and the result text\n"
               "       lab json FILE   print the scene as the engine writes it\n");
  return 64;
}

bool read_file(const char* path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

std::string_view result_text(const lab::Lab& lab) {
  return {reinterpret_cast<const char*>(lab.result.data()), lab.result.size()};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return usage();
  std::string command = argv[1];
  if (command != "open" && command != "json") return usage();
  std::string text;
  if (!read_file(argv[2], text)) {
    std::fprintf(stderr, "lab: cannot read %s\n", argv[2]);
    return 66;
  }
  lab::Lab& lab = lab::the_lab();
  lab::Status status = lab::open_scene(lab, text);
  if (command == "open") {
    std::printf("%d\n%.*s\n", int(status), int(result_text(lab).size()), result_text(lab).data());
    return status == lab::kApplied ? 0 : 1;
  }
  if (status == lab::kUndecodable) {
    std::fprintf(stderr, "%.*s\n", int(result_text(lab).size()), result_text(lab).data());
    return 1;
  }
  std::string json = lab::encode_scene(lab.scene);
  std::printf("%s\n", json.c_str());
  return 0;
}
