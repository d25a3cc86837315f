#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "base/app_error.h"
#include "base/path_text.h"
#include "presets/settings_file.h"
#include "system/atomic_file.h"
#include "system/file_source.h"
#include "system/files.h"
#include "system/private_profile.h"
#include "system/program_file.h"
#include "system/program_version.h"
#include "system/send_to_shortcuts.h"
#include "system/temporary_name.h"
#include "system/windows/system_call_path.h"
#include "tests/support/ended_process.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// The current folder for one test, put back afterwards.
class CurrentFolder {
 public:
  explicit CurrentFolder(const fs::path& folder) : before_(fs::current_path()) {
    fs::current_path(folder);
  }
  ~CurrentFolder() { fs::current_path(before_); }
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;

 private:
  fs::path before_;
};

TEST(SystemCallPath, PathsThatAreNotFullAreMadeFullAgainstTheCurrentFolder) {
  TempDir dir;
  const CurrentFolder current(dir.path());
  const std::wstring here = dir.path().native();
  const std::wstring longName(300, L'n');
  const std::wstring drive = here.substr(0, 2);  // "Z:" under Wine
  const struct {
    std::wstring path;
    std::wstring system;
  } cases[] = {
      {L"photo.png", here + L"\\photo.png"},
      {L"sub\\..\\photo.png", here + L"\\photo.png"},
      {L"sub/photo.png", here + L"\\sub\\photo.png"},
      {drive + L"photo.png", here + L"\\photo.png"},
      {L"\\photo.png", drive + L"\\photo.png"},
      {longName + L".png", L"\\\\?\\" + here + L"\\" + longName + L".png"},
      {L"x\\..\\" + longName + L".png", L"\\\\?\\" + here + L"\\" + longName + L".png"},
      // Full paths go as they are; a long one extended.
      {L"C:\\photos\\photo.png", L"C:\\photos\\photo.png"},
      {L"\\\\server\\share\\photo.png", L"\\\\server\\share\\photo.png"},
      {L"\\\\server\\share\\" + longName, L"\\\\?\\UNC\\server\\share\\" + longName},
      {L"\\\\?\\C:\\photo.png", L"\\\\?\\C:\\photo.png"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8Of(SystemCallPath(c.path)), Utf8Of(c.system)) << Utf8Of(c.path);
  }
}

// A folder nested under a scratch folder until its path is `length`
// characters or more, made as the program's calls will find it.
fs::path NestedFolder(const fs::path& base, std::size_t length) {
  fs::path folder = base;
  for (int i = 0; folder.native().size() < length; ++i) {
    folder /= std::wstring(L"folder ") + std::to_wstring(i) + L" " + std::wstring(40, L'd');
    if (!::CreateDirectoryW(SystemCallPath(folder).c_str(), nullptr)) {
      ADD_FAILURE() << "cannot make " << Utf8Of(folder) << ": " << ::GetLastError();
      break;
    }
  }
  return folder;
}

// Removes `folder` with all it holds. The scratch folder's own clean-up
// goes through the C library, which does not reach this deep.
void RemoveTree(const fs::path& folder) {
  WIN32_FIND_DATAW found{};
  const HANDLE search = ::FindFirstFileW(SystemCallPath(folder / L"*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(folder / name);
      } else {
        ::DeleteFileW(SystemCallPath(folder / name).c_str());
      }
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
  }
  ::RemoveDirectoryW(SystemCallPath(folder).c_str());
}

class LongPaths : public ::testing::Test {
 protected:
  ~LongPaths() override { RemoveTree(dir_.path()); }

  TempDir dir_;
  const fs::path folder_ = NestedFolder(dir_.path(), 400);
};

TEST_F(LongPaths, FilesAreCreatedWrittenReadAndComparedPast260Characters) {
  const fs::path file = folder_ / "photo_600-800.jpg";
  ASSERT_GT(file.native().size(), 400u);
  OutputFile output(file);
  output.writeAllAndClose(std::array<std::uint8_t, 3>{1, 2, 3});
  EXPECT_TRUE(IsFileNotFolder(file));
  EXPECT_FALSE(IsFileNotFolder(folder_));
  EXPECT_FALSE(IsWriteProtected(file));

  PixelBytes bytes;
  EXPECT_EQ(FileSource(file, bytes).whole().size(), 3u);
  // The same file by another spelling: "/" and "..".
  const fs::path again = folder_.native() + L"/x/../photo_600-800.jpg";
  EXPECT_TRUE(IsSameFile(file, again));
  EXPECT_FALSE(IsSameFile(file, folder_));

  ASSERT_FALSE(ReplaceFileContents(file, "new"));
  EXPECT_EQ(FileSource(file, bytes).whole().size(), 3u);
}

TEST_F(LongPaths, MessagesNameThePathAsGivenNeverItsExtendedForm) {
  const fs::path missing = folder_ / "missing.png";
  PixelBytes bytes;
  try {
    FileSource source(missing, bytes);
    FAIL() << "read a missing file";
  } catch (const AppError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find(Utf8Of(missing)), std::string::npos) << message;
    EXPECT_EQ(message.find("\\\\?\\"), std::string::npos) << message;
  }
}

TEST_F(LongPaths, TheSettingsFileIsStartedSavedAndReadInALongFolder) {
  const fs::path file = folder_ / "QF.ini";
  PresetArray table;
  EXPECT_FALSE(LoadPresets(table, file));  // writes the first-run stub
  ASSERT_TRUE(IsFileNotFolder(file));
  table.setPreset(2, Preset{true, "480", "640", 1});
  SavePresets(table, file);
  PresetArray loaded;
  EXPECT_TRUE(LoadPresets(loaded, file));
  EXPECT_EQ(loaded.preset(2).heightText, "480");
  EXPECT_EQ(loaded.preset(2).widthText, "640");
  EXPECT_EQ(loaded.preset(2).colorIndex, 1);
  EXPECT_TRUE(loaded.preset(2).shortcutOn);
  EXPECT_EQ(ReadProfileValue("2", "W", "000", file), "640");

  // The system's profile calls cannot take the long path, so it is edited
  // by the same rules without them: the bytes are those the calls write.
  const fs::path shortFile = dir_ / "QF.ini";
  PresetArray shortTable;
  LoadPresets(shortTable, shortFile);
  SavePresets(table, shortFile);
  std::string longBytes, shortBytes;
  ASSERT_FALSE(ReadRegularFile(file, longBytes, 1 << 20));
  ASSERT_FALSE(ReadRegularFile(shortFile, shortBytes, 1 << 20));
  EXPECT_EQ(longBytes, shortBytes);
}

TEST_F(LongPaths, AStartInALongFolderRemovesWhatAnEndedSaveLeft) {
  const fs::path file = folder_ / "QF.ini";
  PresetArray table;
  LoadPresets(table, file);
  const fs::path stale = TemporaryPath(file, test::EndedProcessId(), 1);
  OutputFile(stale).writeAllAndClose(std::array<std::uint8_t, 3>{'[', '1', ']'});
  ASSERT_TRUE(IsFileNotFolder(stale));

  LoadPresets(table, file);
  EXPECT_FALSE(IsFileNotFolder(stale));
  EXPECT_TRUE(IsFileNotFolder(file));
}

TEST_F(LongPaths, AProgramInALongFolderHasItsVersionRead) {
  const fs::path copy = folder_ / "program.exe";
  ASSERT_TRUE(::CopyFileW(SystemCallPath(ProgramFilePath()).c_str(), SystemCallPath(copy).c_str(), TRUE));
  EXPECT_FALSE(ReadVersionBlock(copy).empty());
}

TEST_F(LongPaths, ASendToFolderPast260CharactersTakesAndGivesUpTheShortcut) {
  const std::string folder = Utf8Of(folder_);
  const fs::path link = folder_ / "Quadrafit-600-800.lnk";
  CreateSendToShortcut(1, folder, "600", "800");
  EXPECT_TRUE(IsFileNotFolder(link));
  DeleteSendToShortcut(folder, "600", "800");
  EXPECT_FALSE(IsFileNotFolder(link));
}

}  // namespace
}  // namespace qf
