#include "system/files.h"

#include <gtest/gtest.h>

#include <string>

#include "base/app_error.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

TEST(ReadWholeFile, ReadsEveryByteAndReusesTheBuffer) {
  test::TempDir folder;
  std::string big(300000, '\0');
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = char(i * 7);
  test::WriteBytes(folder / "big", big);
  test::WriteBytes(folder / "small", "abc");
  test::WriteBytes(folder / "empty", "");

  PixelBytes bytes;
  ReadWholeFile(folder / "big", bytes);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), big);
  ReadWholeFile(folder / "small", bytes);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abc");
  ReadWholeFile(folder / "empty", bytes);
  EXPECT_TRUE(bytes.empty());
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
