#include "system/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/app_error.h"
#include "system/file_source.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

TEST(FileSource, ReadsEveryByteWholeAndReusesTheBuffer) {
  test::TempDir folder;
  std::string big(300000, '\0');
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = char(i * 7);
  test::WriteBytes(folder / "big", big);
  test::WriteBytes(folder / "small", "abc");
  test::WriteBytes(folder / "empty", "");

  PixelBytes bytes;
  FileSource(folder / "big", bytes).whole();
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), big);
  const std::uint8_t* buffer = bytes.data();
  const std::span<const std::uint8_t> small = FileSource(folder / "small", bytes).whole();
  EXPECT_EQ(std::string(small.begin(), small.end()), "abc");
  EXPECT_EQ(small.data(), buffer);
  EXPECT_TRUE(FileSource(folder / "empty", bytes).whole().empty());
}

struct ReadCase {
  std::uint64_t offset;
  std::size_t length;
  std::size_t expected;  // bytes read
};
// Around a file of 300000 bytes and the reader's window of 64 KiB.
const ReadCase kReadCases[] = {
    {0, 10, 10},
    {65530, 12, 12},
    {65536, 1, 1},
    {1000, 200000, 200000},
    {299990, 20, 10},
    {300000, 5, 0},
    {400000, 5, 0},
    {131072, 65536, 65536},
    {0, 300001, 300000},
    {200000, 70000, 70000},
};

std::string Numbered(std::size_t bytes) {
  std::string text(bytes, '\0');
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(i * 7 + (i >> 16));
  return text;
}

// Every read of the table gives the bytes of `content` it covers.
void ExpectReadsOf(FileSource& file, const std::string& content) {
  for (const ReadCase& c : kReadCases) {
    std::vector<std::uint8_t> into(c.length, 0xEE);
    ASSERT_EQ(file.readAt(c.offset, into), c.expected) << c.offset << " + " << c.length;
    EXPECT_EQ(std::string(into.begin(), into.begin() + c.expected), content.substr(std::min<std::size_t>(c.offset, content.size()), c.expected)) << c.offset;
  }
}

TEST(FileSource, ReadsAtAnyOffsetUpToItsEnd) {
  test::TempDir folder;
  const std::string content = Numbered(300000);
  test::WriteBytes(folder / "file", content);
  PixelBytes unused;
  FileSource file(folder / "file", unused);
  EXPECT_EQ(file.size(), content.size());
  ExpectReadsOf(file, content);
  EXPECT_TRUE(unused.empty());
}

TEST(FileSource, ReadsAfterTheWholeFileComeFromItsCopy) {
  test::TempDir folder;
  const std::string content = Numbered(300000);
  test::WriteBytes(folder / "file", content);
  PixelBytes bytes;
  FileSource file(folder / "file", bytes);
  file.whole();
#ifndef _WIN32
  // Windows lets no one else write a file while it is read.
  std::filesystem::resize_file(folder / "file", 10);
#endif
  ExpectReadsOf(file, content);
}

TEST(FileSource, BufferedReadsGiveTheSourcesBytes) {
  const std::string content = Numbered(300000);
  MemorySource bytes({reinterpret_cast<const std::uint8_t*>(content.data()), content.size()});
  BufferedReader reader(bytes);
  // Forward, back and across the window's edges, one after the other.
  for (const ReadCase& c : kReadCases) {
    std::vector<std::uint8_t> into(c.length, 0xEE);
    ASSERT_EQ(reader.readAt(c.offset, into), c.expected) << c.offset << " + " << c.length;
    EXPECT_EQ(std::string(into.begin(), into.begin() + c.expected), content.substr(std::min<std::size_t>(c.offset, content.size()), c.expected)) << c.offset;
  }
}

TEST(FileSource, AFolderOrAMissingFileIsAnOpenError) {
  test::TempDir folder;
  PixelBytes unused;
  for (const std::filesystem::path& path : {folder.path(), folder / "missing.png"}) {
    try {
      FileSource file(path, unused);
      ADD_FAILURE() << "opened " << path;
    } catch (const AppError& e) {
      // The system's reason follows.
      const std::string start = "ファイル " + FullPathText(path) + " は開けません。 ";
      EXPECT_EQ(std::string(e.what()).rfind(start, 0), 0u) << e.what();
    }
  }
}

TEST(OutputFile, WritesAllBytesReplacingAnOldFile) {
  test::TempDir folder;
  test::WriteBytes(folder / "out.jpg", std::string(1000, 'x'));
  const std::vector<std::uint8_t> bytes = {1, 2, 3};
  OutputFile(folder / "out.jpg").writeAllAndClose(bytes);
  const std::string written = test::ReadBytes(folder / "out.jpg");
  EXPECT_EQ(written, std::string("\x01\x02\x03"));
}

TEST(OutputFile, AnOutputNameTakenByAFolderIsACreateError) {
  test::TempDir folder;
  std::filesystem::create_directory(folder / "out.jpg");
  try {
    OutputFile file(folder / "out.jpg");
    FAIL() << "no error";
  } catch (const AppError& e) {
    // The system's reason follows ("Is a directory", "Access denied").
    const std::string start = "ファイル \"" + FullPathText(folder / "out.jpg") + "\" を作成できません。";
    EXPECT_EQ(std::string(e.what()).rfind(start, 0), 0u) << e.what();
    EXPECT_GT(std::string(e.what()).size(), start.size()) << e.what();
  }
}

}  // namespace
}  // namespace qf
