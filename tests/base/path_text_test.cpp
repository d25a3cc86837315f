#include "base/path_text.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

struct PathCase {
  const char* path;
  const char* fileName;
  const char* extension;
};

TEST(PathText, FileNameAndExtensionFollowTheSystemsSeparators) {
#ifdef _WIN32
  // The shell's rule: "\" and the drive colon end the folder part, "/" not.
  const PathCase cases[] = {
      {"C:\\photos\\beach.png", "beach.png", ".png"},
      {"C:beach.JPG", "beach.JPG", ".JPG"},
      {"C:\\x.y\\file", "file", ""},
      {"C:\\x\\a.b.c.png", "a.b.c.png", ".png"},
      {"C:\\x.y/file", "x.y/file", ".y/file"},
      {"\\\\server\\share\\.png", ".png", ".png"},
  };
#else
  const PathCase cases[] = {
      {"/photos/beach.png", "beach.png", ".png"},
      {"/x.y/file", "file", ""},
      {"/x/a.b.c.png", "a.b.c.png", ".png"},
      {"C:\\x\\a.png", "C:\\x\\a.png", ".png"},
  };
#endif
  for (const PathCase& c : cases) {
    EXPECT_EQ(FileNameOf(c.path), c.fileName) << c.path;
    EXPECT_EQ(ExtensionOf(c.path), c.extension) << c.path;
  }
}

TEST(PathText, PathsKeepUtf8TextIntact) {
  // 写真/海 ＆ 空.png: the narrow std::string constructor would read these
  // bytes in the system's ANSI code page on Windows.
  const std::string text = "\xE5\x86\x99\xE7\x9C\x9F/\xE6\xB5\xB7 \xEF\xBC\x86 \xE7\xA9\xBA.png";
  const std::filesystem::path path = PathFromUtf8(text);
  EXPECT_EQ(Utf8Of(path.filename()), "\xE6\xB5\xB7 \xEF\xBC\x86 \xE7\xA9\xBA.png");
  EXPECT_EQ(Utf8Of(path.parent_path()), "\xE5\x86\x99\xE7\x9C\x9F");
  EXPECT_EQ(path.filename().u16string(), u"\u6D77 \uFF06 \u7A7A.png");
}

}  // namespace
}  // namespace qf
