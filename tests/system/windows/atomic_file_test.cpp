#include "system/atomic_file.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <set>

#include "base/path_text.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;
using test::NamesIn;
using test::WriteBytes;

DWORD AttributesOf(const fs::path& file) { return ::GetFileAttributesW(file.c_str()); }

TEST(AtomicFileWindows, CreatesAndReplacesLeavingNoTemporaryFile) {
  TempDir dir;
  EXPECT_FALSE(ReplaceFileContents(dir / "QF.ini", "first\r\n"));
  EXPECT_EQ(ReadBytes(dir / "QF.ini"), "first\r\n");
  EXPECT_FALSE(ReplaceFileContents(dir / "QF.ini", "second"));
  EXPECT_EQ(ReadBytes(dir / "QF.ini"), "second");
  EXPECT_FALSE(RenameNewFileOver(dir / "QF.ini", "third"));
  EXPECT_EQ(ReadBytes(dir / "QF.ini"), "third");
  EXPECT_EQ(NamesIn(dir.path()), std::set<std::string>{"QF.ini"});
}

TEST(AtomicFileWindows, AHiddenFileStaysHidden) {
  TempDir dir;
  WriteBytes(dir / "QF.ini", "old");
  ASSERT_TRUE(::SetFileAttributesW((dir / "QF.ini").c_str(), FILE_ATTRIBUTE_HIDDEN));
  EXPECT_FALSE(ReplaceFileContents(dir / "QF.ini", "new"));
  EXPECT_EQ(ReadBytes(dir / "QF.ini"), "new");
  EXPECT_TRUE(AttributesOf(dir / "QF.ini") & FILE_ATTRIBUTE_HIDDEN);
}

TEST(AtomicFileWindows, ReadOnlyFilesFoldersAndMissingFoldersAreRefusedWithoutHarm) {
  TempDir dir;
  WriteBytes(dir / "locked.ini", "old");
  ASSERT_TRUE(::SetFileAttributesW((dir / "locked.ini").c_str(), FILE_ATTRIBUTE_READONLY));
  fs::create_directory(dir / "folder.ini");

  EXPECT_EQ(ReplaceFileContents(dir / "locked.ini", "new").value(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(ReadBytes(dir / "locked.ini"), "old");
  EXPECT_EQ(ReplaceFileContents(dir / "folder.ini", "new").value(), ERROR_ACCESS_DENIED);
  EXPECT_TRUE(fs::is_directory(dir / "folder.ini"));
  EXPECT_TRUE(ReplaceFileContents(dir / "gone" / "QF.ini", "new"));
  EXPECT_EQ(NamesIn(dir.path()), (std::set<std::string>{"folder.ini", "locked.ini"}));
}

TEST(AtomicFileWindows, JapaneseFolderNames) {
  TempDir dir;
  const fs::path folder = dir / PathFromUtf8("\xE8\xA8\xAD\xE5\xAE\x9A");  // 設定
  fs::create_directory(folder);
  EXPECT_FALSE(ReplaceFileContents(folder / "QF.ini", "x"));
  EXPECT_EQ(ReadBytes(folder / "QF.ini"), "x");
  EXPECT_EQ(NamesIn(folder), std::set<std::string>{"QF.ini"});
}

}  // namespace
}  // namespace qf
