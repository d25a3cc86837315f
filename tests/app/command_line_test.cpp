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

struct CommandLineCase {
  const char16_t* commandLine;
  std::vector<std::u16string> arguments;
};

TEST(CommandLine, SplitsTheProcessCommandLineByTheOldRule) {
  const CommandLineCase cases[] = {
      {u"quadrafit.exe", {}},
      {u"", {}},
      {u"   ", {}},
      {u"quadrafit.exe -1 C:\\a.png", {u"-1", u"C:\\a.png"}},
      {u"\"C:\\Program Files\\Q\\quadrafit.exe\" -2 \"C:\\my pics\\写真 1.jpg\"",
       {u"-2", u"C:\\my pics\\写真 1.jpg"}},
      // Tabs, line breaks and every other control character separate.
      {u"q\t-3\r\na.png\001b.png\037\040c.png", {u"-3", u"a.png", u"b.png", u"c.png"}},
      // A quoted stretch may sit inside an argument; its quotes go.
      {u"q -1 C:\\a\" b \"c.png", {u"-1", u"C:\\a b c.png"}},
      {u"q \"a\"\"b\"", {u"ab"}},
      // No escape character: the backslash stays and the quote still ends.
      {u"q \"C:\\dir\\\" x.png", {u"C:\\dir\\", u"x.png"}},
      // Empty quoted arguments are skipped, the program's own included.
      {u"q \"\" -4 \"\" a.png \"\"", {u"-4", u"a.png"}},
      {u"\"\" q -4", {u"-4"}},
      // An open quote runs to the end and keeps its blanks.
      {u"q -5 \"a b.png  ", {u"-5", u"a b.png  "}},
      {u"q -5 \"", {u"-5"}},
      // Characters above the blank never separate, an ideographic space included.
      {u"q \u3000a\u00a0b", {u"\u3000a\u00a0b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::u16string(c.commandLine)));
    EXPECT_EQ(ArgumentsOfCommandLine(c.commandLine), c.arguments);
  }
}

}  // namespace
}  // namespace qf
