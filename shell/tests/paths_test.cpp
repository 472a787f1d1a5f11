/*
 * Checks the path rules that stand between a caller's text and a file on disk. A given path is
 * first made absolute and normalised, and a save target must then have an extension that suits its
 * kind and lie inside the home folder. Without a given path, the target is built from the kind,
 * the title and the user's known folders. Paths are compared as text, so the folders named here
 * need not exist.
 */
#include "paths.h"

#include <gtest/gtest.h>

namespace tessary {
namespace {

// Dot parts are resolved as text, and ".." at the root stays at the root. ~/../../etc/passwd
// resolves to /etc/passwd without complaint: keeping a path inside the home folder is left to
// save_target.
TEST(Paths, HomeRelativePaths) {
  const std::pair<const char*, const char*> cases[] = {
      {"~", "/home/ana"},
      {"~/x.psim", "/home/ana/x.psim"},
      {"~/a/./b/../c.psim", "/home/ana/a/c.psim"},
      {"/tmp//x/../y", "/tmp/y"},
      {"/../..", "/"},
      {"~/../../etc/passwd", "/etc/passwd"},
  };
  for (const auto& [given, expected] : cases) {
    auto path = resolve_home_path(given, "/home/ana");
    ASSERT_TRUE(path.ok()) << given;
    EXPECT_EQ(*path, expected) << given;
  }
  // Only "~" alone or "~/" stands for the home folder, so ~x/y counts as relative.
  for (const char* relative : {"x.psim", "", "~x/y", "./a"}) {
    auto path = resolve_home_path(relative, "/home/ana");
    ASSERT_FALSE(path.ok()) << relative;
    EXPECT_EQ(path.error(), "Give an absolute path (or one starting with ~/).");
  }
  // The explicit length carries the view past the NUL inside the literal. Built from the bare
  // pointer, it would end at ~/x.psim and the case would test an ordinary path.
  auto with_nul = resolve_home_path(std::string_view("~/x.psim\0.txt", 14), "/home/ana");
  ASSERT_FALSE(with_nul.ok());
  EXPECT_EQ(with_nul.error(), "The path contains a NUL character.");
}

TEST(Paths, SaveTargets) {
  KnownFolders folders{"/home/ana", "/home/ana/Έγγραφα", "/home/ana/Videos", "/tmp"};
  // With these two folders unknown, the scene and video targets move directly under the home
  // folder.
  KnownFolders bare{"/home/ana", std::nullopt, std::nullopt, "/tmp"};
  struct Case {
    const char* kind;
    const char* path;
    const char* title;
    const KnownFolders* folders;
    bool ok;
    const char* expected;  // the target, or the failure
  };
  // In a title, each character that is awkward in a file name becomes a dash: "A/B: test" gives
  // "A-B- test". The title ".." is harmless once .psim is added, as it gives "...psim". /home/anna
  // shares its first letters with /home/ana but is another folder, so the check must compare whole
  // components. ~/../bob is refused because the check sees the resolved path.
  const Case cases[] = {
      {"scene", "", "A/B: test", &folders, true, "/home/ana/Έγγραφα/Tessary Scenes/A-B- test.psim"},
      {"scene", "", "", &folders, true, "/home/ana/Έγγραφα/Tessary Scenes/Scene.psim"},
      {"scene", "", "\"*<>?\\|", &folders, true, "/home/ana/Έγγραφα/Tessary Scenes/-------.psim"},
      {"scene", "", "..", &folders, true, "/home/ana/Έγγραφα/Tessary Scenes/...psim"},
      {"report", "", "", &folders, true, "/home/ana/Έγγραφα/Tessary Reports/Simulation Report.pdf"},
      {"video-mp4", "", "Run", &folders, true, "/home/ana/Videos/Tessary/Run.mp4"},
      {"video-webm", "", "", &folders, true, "/home/ana/Videos/Tessary/Simulation.webm"},
      {"video-webm", "", "", &bare, true, "/home/ana/Tessary/Simulation.webm"},
      {"scene", "", "x", &bare, true, "/home/ana/Tessary Scenes/x.psim"},
      {"scene", "~/x.psim", "", &folders, true, "/home/ana/x.psim"},
      {"scene", "~/deep/x.JSON", "", &folders, true, "/home/ana/deep/x.JSON"},
      {"video-mp4", "/home/ana/v.MOV", "", &folders, true, "/home/ana/v.MOV"},
      {"scene", "~/x.txt", "", &folders, false, "The path must end in .psim or .json"},
      {"report", "~/x.psim", "", &folders, false, "The path must end in .pdf"},
      {"video-mp4", "~/x", "", &folders, false, "The path must end in .mp4 or .mov"},
      {"scene", "/tmp/x.psim", "", &folders, false,
       "Files can only be written inside the home folder."},
      {"scene", "/home/anna/x.psim", "", &folders, false,
       "Files can only be written inside the home folder."},
      {"scene", "~/../bob/x.psim", "", &folders, false,
       "Files can only be written inside the home folder."},
      {"scene", "x.psim", "", &folders, false, "Give an absolute path (or one starting with ~/)."},
      {"movie", "", "", &folders, false, "unknown kind movie"},
      {"", "", "", &folders, false, "unknown kind "},
  };
  for (const Case& c : cases) {
    auto target = save_target(c.kind, c.path, c.title, *c.folders);
    EXPECT_EQ(target.ok(), c.ok) << c.kind << " " << c.path;
    // One column serves both outcomes, so a wrong failure text is caught as well as a wrong
    // target.
    EXPECT_EQ(target.ok() ? *target : target.error(), c.expected) << c.kind << " " << c.path;
  }
}

// A dot at the start of a name begins no extension, a trailing slash is ignored, and ".." counts
// as no name at all.
TEST(Paths, ComponentsAndExtensions) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"/a/b/scene.PSIM", "scene.PSIM", "PSIM"},
      {"a.PSIM", "a.PSIM", "PSIM"},
      {"/a/b/", "b", ""},
      {"/a/.hidden", ".hidden", ""},
      {"/", "", ""},
      {"/a/..", "", ""},
      {"/a/archive.tar.gz", "archive.tar.gz", "gz"},
  };
  for (const auto& [path, name, extension] : cases) {
    EXPECT_EQ(last_component(path), name) << path;
    EXPECT_EQ(extension_of(path), extension) << path;
  }
}

}  // namespace
}  // namespace tessary
