/*
 * Checks how a requested address path becomes an ordered list of files to try, and how the chosen
 * file's name gives its content type. Both are table tests of plain functions, with no files on
 * disk.
 */
#include "page_files.h"

#include <gtest/gtest.h>

namespace tessary {
namespace {

// An empty list means the path is refused. Percent escapes are decoded before the check for "..",
// so /a/%2e%2e/b is refused like /../secret. A last part without an extension, such as help, is
// tried as it stands and then with .html.
TEST(PageFiles, CandidatesForAddressPaths) {
  using List = std::vector<std::string>;
  const std::pair<const char*, List> cases[] = {
      {"/", {"index.html"}},
      {"", {"index.html"}},
      {"/index.html", {"index.html"}},
      {"/help", {"help", "help.html"}},
      {"/help/figure%201.png", {"help/figure 1.png"}},
      {"/katex/fonts/", {"katex/fonts/index.html"}},
      {"//app.js", {"app.js"}},
      {"/../secret", {}},
      {"/a/%2e%2e/b", {}},
      {"/%zz", {}},
      {"/a%00b", {}},
  };
  for (const auto& [path, expected] : cases)
    EXPECT_EQ(page_file_candidates(path), expected) << path;
}

// The last extension decides, in either case of letters; a name without one gets the general
// binary type.
TEST(PageFiles, ContentTypes) {
  const std::pair<const char*, const char*> cases[] = {
      {"index.html", "text/html"},
      {"app.50941101c3.js", "text/javascript"},
      {"physics.59a5cd0c05.wasm", "application/wasm"},
      {"styles.CSS", "text/css"},
      {"manifest.webmanifest", "application/manifest+json"},
      {"trapeza/a.psim", "application/json"},
      {"katex/fonts/KaTeX_Main-Regular.woff2", "font/woff2"},
      {"help", "application/octet-stream"},
  };
  for (const auto& [file, type] : cases) EXPECT_EQ(content_type_for(file), type) << file;
}

}  // namespace
}  // namespace tessary
