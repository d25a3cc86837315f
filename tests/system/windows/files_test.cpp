#include "system/files.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "base/app_error.h"
#include "base/path_text.h"
#include "system/file_source.h"
#include "system/large_buffer.h"
#include "system/windows/unique_handle.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

void MarkReadOnly(const fs::path& path) {
  ASSERT_TRUE(::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
}

// 写真 ＆ 海.jpg in a folder 作品: names no ANSI code page holds whole.
const fs::path kJapaneseFolder = PathFromUtf8("\xE4\xBD\x9C\xE5\x93\x81");
const fs::path kJapaneseName = PathFromUtf8("\xE5\x86\x99\xE7\x9C\x9F \xEF\xBC\x86 \xE6\xB5\xB7.jpg");

TEST(FilesWindows, OnlyAFilesReadOnlyAttributeProtectsIt) {
  TempDir dir;
  WriteBytes(dir / "plain.ini", "x");
  WriteBytes(dir / "locked.ini", "x");
  MarkReadOnly(dir / "locked.ini");
  fs::create_directory(dir / "customised");
  // Explorer marks customised folders (Pictures, Documents) so; they stay
  // writable.
  MarkReadOnly(dir / "customised");

  EXPECT_FALSE(IsWriteProtected(dir / "plain.ini"));
  EXPECT_TRUE(IsWriteProtected(dir / "locked.ini"));
  EXPECT_FALSE(IsWriteProtected(dir / "customised"));
  EXPECT_FALSE(IsWriteProtected(dir / "missing.ini"));
}

TEST(FilesWindows, PipesDevicesAndFoldersAreRefusedWithoutWaiting) {
  TempDir dir;
  // A pipe with no writer never ends; reading it would wait for ever.
  const std::wstring pipeName = L"\\\\.\\pipe\\qf-files-test-" + std::to_wstring(::GetCurrentProcessId());
  const UniqueHandle pipe(::CreateNamedPipeW(pipeName.c_str(), PIPE_ACCESS_DUPLEX,
                                             PIPE_TYPE_BYTE | PIPE_WAIT, 1, 0, 0, 0, nullptr));
  ASSERT_TRUE(pipe);
  const fs::path refused[] = {fs::path(pipeName), dir / "NUL", "CON", dir.path()};
  for (const fs::path& path : refused) {
    std::string bytes = "old";
    const auto failure = ReadRegularFile(path, bytes, 1 << 20);
    ASSERT_TRUE(failure) << path;
    EXPECT_EQ(failure->stage, FileReadFailure::kOpen) << path;
    EXPECT_EQ(bytes, "") << path;
  }
}

TEST(FilesWindows, ReadsUpToTheLimitAndNoFurther) {
  TempDir dir;
  WriteBytes(dir / "ten.bin", "0123456789");
  PixelBytes bytes;
  EXPECT_FALSE(ReadRegularFile(dir / "ten.bin", bytes, 10));
  EXPECT_EQ(bytes.size(), 10u);
  const auto failure = ReadRegularFile(dir / "ten.bin", bytes, 9);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->stage, FileReadFailure::kSize);
  EXPECT_TRUE(bytes.empty());
  ASSERT_TRUE(ReadRegularFile(dir / "none.bin", bytes, 10));
  EXPECT_EQ(ReadRegularFile(dir / "none.bin", bytes, 10)->stage, FileReadFailure::kMissing);
}

TEST(FilesWindows, JapanesePathsWorkBothWays) {
  TempDir dir;
  fs::create_directory(dir / kJapaneseFolder);
  const fs::path file = dir / kJapaneseFolder / kJapaneseName;
  OutputFile output(file);
  const std::uint8_t content[] = {1, 2, 3};
  output.writeAllAndClose(content);

  PixelBytes bytes;
  FileSource(file, bytes).whole();
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), std::vector<std::uint8_t>({1, 2, 3}));
  EXPECT_NE(FullPathText(file).find("\xE5\x86\x99\xE7\x9C\x9F \xEF\xBC\x86 \xE6\xB5\xB7.jpg"),
            std::string::npos);
}

TEST(FilesWindows, OutputOverAReadOnlyFileOrADeviceIsRefused) {
  TempDir dir;
  WriteBytes(dir / "kept.jpg", "keep me");
  MarkReadOnly(dir / "kept.jpg");
  const fs::path refused[] = {dir / "kept.jpg", dir / "NUL"};
  for (const fs::path& path : refused) {
    try {
      OutputFile output(path);
      ADD_FAILURE() << "no error for " << path;
    } catch (const AppError& error) {
      EXPECT_NE(std::string(error.what()).find("\" を作成できません。"), std::string::npos) << error.what();
    }
  }
  EXPECT_EQ(ReadBytes(dir / "kept.jpg"), "keep me");
}

TEST(FilesWindows, OpenErrorsNameTheFileAndTheSystemsReason) {
  TempDir dir;
  PixelBytes bytes;
  try {
    FileSource(dir / "missing.png", bytes);
    FAIL() << "no error";
  } catch (const AppError& error) {
    const std::string text = error.what();
    EXPECT_EQ(text.rfind("ファイル " + FullPathText(dir / "missing.png") + " は開けません。 ", 0), 0u) << text;
    // The system's reason, without its full stop, then one blank.
    EXPECT_GT(text.size(), FullPathText(dir / "missing.png").size() + 30) << text;
    EXPECT_NE(text[text.size() - 2], '.') << text;
    EXPECT_EQ(text.back(), ' ');
  }
}

}  // namespace
}  // namespace qf
