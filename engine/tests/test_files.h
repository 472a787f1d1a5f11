#pragma once
// Access to the test data folder shared by the native and wasm suites.
#include <fstream>
#include <sstream>
#include <string>

namespace lab::test {

// `name` is relative to engine/tests/data.
inline std::string data_path(const std::string& name) {
  return std::string(LAB_ENGINE_DIR) + "/tests/data/" + name;
}

inline std::string read_data(const std::string& name) {
  std::ifstream in(data_path(name), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace lab::test
