#include "conversion/output_path.h"

#include <gtest/gtest.h>

#include "tests/support/system_path.h"

namespace qf {
namespace {

struct NameCase {
  const char* source;
  std::int32_t height;
  std::int32_t width;
  const char* expected;
};

TEST(OutputPath, NamesTheOutputBesideTheSource) {
  const NameCase cases[] = {
      {"/photos/photo.png", 600, 800, "/photos/photo_600-800.jpg"},  // height first
      {"/photos/IMG_1.JPG", 600, 800, "/photos/IMG_1_600-800.jpg"},  // ".jpg" always lower case
      {"/photos/a.b.c.png", 600, 800, "/photos/a.b.c_600-800.jpg"},  // cut at the last dot only
      {"/photos/.png", 600, 800, "/photos/_600-800.jpg"},            // the whole name is the extension
      {"/photos/dir.d/file", 600, 800, "/photos/dir.d/file_600-800.jpg"},  // a dot in a folder is no extension
      {"/photos/noext", 480, 640, "/photos/noext_480-640.jpg"},
      {"/photos/a_600-800.jpg", 600, 800, "/photos/a_600-800_600-800.jpg"},
      {"relative.gif", 1, 2, "relative_1-2.jpg"},
      {"/photos/p.png", 0, 800, "/photos/p_0-800.jpg"},
      {"/photos/p.png", 600, 0, "/photos/p_600-0.jpg"},
      {"/photos/p.png", -5, -2147483647 - 1, "/photos/p_-5--2147483648.jpg"},
      {"/写真/海.png", 600, 800, "/写真/海_600-800.jpg"},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(OutputPathFor(test::SystemPath(c.source), c.height, c.width), test::SystemPath(c.expected))
        << c.source;
  }
}

TEST(OutputPath, NeverNamesItsOwnSource) {
  for (const char* source : {"/p/a_600-800.jpg", "/p/a_600-800", "/p/_600-800.jpg", "/p/.jpg"}) {
    EXPECT_NE(OutputPathFor(source, 600, 800), source);
  }
}

}  // namespace
}  // namespace qf
