#include "base/extended_path.h"

#include <gtest/gtest.h>

#include <string>

#include "base/utf16.h"

namespace qf {
namespace {

// `start`, then folders of 40 "d", then "\photo.png", `length` units in all.
std::u16string PathOfLength(std::u16string_view start, std::size_t length) {
  const std::u16string_view file = u"\\photo.png";
  std::u16string path(start);
  while (path.size() + file.size() < length) {
    if (!path.empty() && path.back() != u'\\') path += u'\\';
    path.append(std::min<std::size_t>(40, length - file.size() - path.size()), u'd');
  }
  path += file;
  return path;
}

std::string Text(const std::u16string& text) { return Utf16ToUtf8(text); }

TEST(ExtendedPath, FullPathsAreTheDriveOrShareFromTheRoot) {
  const struct {
    const char16_t* path;
    bool full;
  } cases[] = {
      {u"C:\\photos\\beach.png", true},
      {u"c:/photos/beach.png", true},
      {u"\\\\server\\share\\a.png", true},
      {u"//server/share/a.png", true},
      {u"\\\\?\\C:\\a.png", true},
      {u"\\\\.\\C:\\a.png", true},
      {u"beach.png", false},
      {u"photos\\beach.png", false},
      {u"\\photos\\beach.png", false},
      {u"C:beach.png", false},
      {u"", false},
      {u"1:\\a.png", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsFullWindowsPath(c.path), c.full) << Text(c.path);
}

TEST(ExtendedPath, LengthDecidesTheForm) {
  const std::u16string p259 = PathOfLength(u"C:\\", 259);
  const std::u16string p260 = PathOfLength(u"C:\\", 260);
  const std::u16string p261 = PathOfLength(u"C:\\", 261);
  ASSERT_EQ(p259.size(), 259u);
  ASSERT_EQ(p260.size(), 260u);
  ASSERT_EQ(p261.size(), 261u);
  EXPECT_EQ(ExtendedLengthPath(p259), p259);
  EXPECT_EQ(ExtendedLengthPath(p260), u"\\\\?\\" + p260);
  EXPECT_EQ(ExtendedLengthPath(p261), u"\\\\?\\" + p261);
}

TEST(ExtendedPath, LongPathsTakeTheExtendedFormTidied) {
  const std::u16string deep = PathOfLength(u"", 300);  // "ddd...\photo.png"
  const struct {
    std::u16string path;
    std::u16string extended;
  } cases[] = {
      // A drive and a share.
      {u"C:\\" + deep, u"\\\\?\\C:\\" + deep},
      {u"\\\\server\\share\\" + deep, u"\\\\?\\UNC\\server\\share\\" + deep},
      // Already extended, or a device path: as given, even with "/" or "..".
      {u"\\\\?\\C:\\x\\..\\" + deep, u"\\\\?\\C:\\x\\..\\" + deep},
      {u"\\\\?\\UNC\\server\\share\\" + deep, u"\\\\?\\UNC\\server\\share\\" + deep},
      {u"\\\\.\\C:\\" + deep, u"\\\\.\\C:\\" + deep},
      // Forward slashes, repeated separators, "." and "..".
      {u"C:/x//./y/" + deep, u"\\\\?\\C:\\x\\y\\" + deep},
      {u"//server/share/x/" + deep, u"\\\\?\\UNC\\server\\share\\x\\" + deep},
      {u"C:\\x\\y\\..\\..\\z\\.\\" + deep, u"\\\\?\\C:\\z\\" + deep},
      // ".." stops at the drive and at the share.
      {u"C:\\..\\..\\" + deep, u"\\\\?\\C:\\" + deep},
      {u"\\\\server\\share\\..\\..\\" + deep, u"\\\\?\\UNC\\server\\share\\" + deep},
      // A folder keeps its closing separator.
      {u"C:\\" + deep + u"\\", u"\\\\?\\C:\\" + deep + u"\\"},
      // Not full: left for the caller to make full first.
      {deep, deep},
      {u"\\" + deep, u"\\" + deep},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(ExtendedLengthPath(c.path)), Text(c.extended)) << Text(c.path);
}

TEST(ExtendedPath, ShortPathsStayAsGiven) {
  for (const char16_t* path : {u"C:\\photos\\..\\beach.png", u"c:/photos/beach.png",
                               u"\\\\server\\share\\a.png", u"C:\\photos\\NUL", u"beach.png"}) {
    EXPECT_EQ(ExtendedLengthPath(path), path) << Text(path);
  }
}

TEST(ExtendedPath, ExtendedDriveAndSharePathsHaveAUsualForm) {
  const struct {
    const char16_t* path;
    const char16_t* usual;
  } cases[] = {
      {u"\\\\?\\C:\\x\\QF.ini", u"C:\\x\\QF.ini"},
      {u"\\\\?\\UNC\\server\\share\\QF.ini", u"\\\\server\\share\\QF.ini"},
      {u"\\\\?\\Volume{1234}\\QF.ini", u"\\\\?\\Volume{1234}\\QF.ini"},
      {u"\\\\.\\C:\\x", u"\\\\.\\C:\\x"},
      {u"C:\\x\\QF.ini", u"C:\\x\\QF.ini"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(UsualPath(c.path)), Text(c.usual)) << Text(c.path);
}

}  // namespace
}  // namespace qf
