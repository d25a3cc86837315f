#include "app/command_line.h"
#include "base/path_text.h"

#include <gtest/gtest.h>

#include "tests/support/system_path.h"

namespace qf {
namespace {

struct ArgumentCase {
  const char* argument;
  const char* fileName;
  const char* extension;
  bool accepted;
};

TEST(CommandLine, FileNameAndExtensionOfAnArgument) {
  const ArgumentCase cases[] = {
      {"/home/u/beach.png", "beach.png", ".png", true},
      {"/home/u/IMG_0001.JPG", "IMG_0001.JPG", ".JPG", true},
      {"/home/u/mixed.Jpg", "mixed.Jpg", ".Jpg", false},
      {"/home/u/photo.jpeg.bak", "photo.jpeg.bak", ".bak", false},
      {"/home/u.d/noext", "noext", "", false},  // the last "." is before the last "/"
      {"/home/u/dir.png/", "", "", false},
      {"bare.tiff", "bare.tiff", ".tiff", true},
      {"/home/u/.ico", ".ico", ".ico", true},
      {"/home/u/trailing.", "trailing.", ".", false},
      {"/home/u/写真.GIF", "写真.GIF", ".GIF", true},
      {"", "", "", false},
  };
  for (const auto& c : cases) {
    const std::string argument = test::SystemPath(c.argument);
    SCOPED_TRACE(argument);
    EXPECT_EQ(FileNameOf(argument), c.fileName);
    EXPECT_EQ(ExtensionOf(argument), c.extension);
    EXPECT_EQ(IsAcceptedExtension(ExtensionOf(argument)), c.accepted);
  }
}

TEST(CommandLine, AcceptsOnlyTheSixteenExactExtensions) {
  for (const char* accepted : {".gif", ".GIF", ".png", ".PNG", ".jpg", ".JPG", ".jpeg", ".JPEG",
                               ".bmp", ".BMP", ".tif", ".TIF", ".tiff", ".TIFF", ".ico", ".ICO"}) {
    EXPECT_TRUE(IsAcceptedExtension(accepted)) << accepted;
  }
  for (const char* refused : {".Gif", ".pNG", ".JPg", ".Jpeg", ".webp", ".heic", "jpg", ".jpg ",
                              ".tiff2", "", "."}) {
    EXPECT_FALSE(IsAcceptedExtension(refused)) << refused;
  }
}

TEST(CommandLine, LastCharacterKeepsAWholeUtf8Sequence) {
  const std::pair<const char*, const char*> cases[] = {
      {"-3", "3"}, {"3", "3"}, {"abc3", "3"}, {"", ""},
      {"-あ", "あ"}, {"x\xF0\x9F\x93\xB7", "\xF0\x9F\x93\xB7"},  // a four-byte character
      {"\x80\x80\x80\x80\x80", "\x80\x80\x80\x80"},             // broken text stays bounded
  };
  for (const auto& [text, last] : cases) {
    EXPECT_EQ(LastCharacterOf(text), last) << text;
  }
}

}  // namespace
}  // namespace qf
