#include "platform/file_access.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/app_error.h"
#include "tests/support/scratch_folder.h"

namespace qf {
namespace {

TEST(ReadWholeFile, ReadsEveryByteAndReusesTheBuffer) {
  test::ScratchFolder folder;
  std::string big(300000, '\0');
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = char(i * 7);
  test::WriteBytes(folder / "big", big);
  test::WriteBytes(folder / "small", "abc");
  test::WriteBytes(folder / "empty", "");

  std::vector<std::uint8_t> bytes;
  ReadWholeFile(folder / "big", bytes);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), big);
  ReadWholeFile(folder / "small", bytes);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abc");
  ReadWholeFile(folder / "empty", bytes);
  EXPECT_TRUE(bytes.empty());
}

TEST(OutputFile, WritesAllBytesReplacingAnOldFile) {
  test::ScratchFolder folder;
  test::WriteBytes(folder / "out.jpg", std::string(1000, 'x'));
  const std::vector<std::uint8_t> bytes = {1, 2, 3};
  OutputFile(folder / "out.jpg").writeAllAndClose(bytes);
  const std::vector<char> written = test::ReadBytes(folder / "out.jpg");
  EXPECT_EQ(written, (std::vector<char>{1, 2, 3}));
}

TEST(OutputFile, AnOutputNameTakenByAFolderIsACreateError) {
  test::ScratchFolder folder;
  std::filesystem::create_directory(folder / "out.jpg");
  try {
    OutputFile file(folder / "out.jpg");
    FAIL() << "no error";
  } catch (const AppError& e) {
    EXPECT_EQ(std::string(e.what()),
              "ファイル \"" + (folder / "out.jpg").string() + "\" を作成できません。Is a directory");
  }
}

}  // namespace
}  // namespace qf
