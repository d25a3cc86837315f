#include "system/send_to_shortcuts.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <optional>
#include <vector>

#include "base/app_error.h"
#include "base/path_text.h"
#include "system/program_file.h"
#include "system/windows/com.h"
#include "system/windows/registry_key.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

namespace fs = std::filesystem;

constexpr wchar_t kShellFolders[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

struct RegistryValue {
  DWORD type = 0;
  std::vector<BYTE> data;
};

struct LinkProperties {
  std::wstring path, arguments, workingDirectory;
};

LinkProperties ReadLink(const fs::path& file) {
  const ComScope com;
  ComPtr<IShellLinkW> link;
  EXPECT_TRUE(SUCCEEDED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                           IID_IShellLinkW, link.putVoid())));
  if (!link) return {};
  EXPECT_TRUE(SUCCEEDED(link.as<IPersistFile>()->Load(file.c_str(), STGM_READ)));
  wchar_t text[MAX_PATH * 2] = {};
  LinkProperties properties;
  link->GetPath(text, MAX_PATH * 2, nullptr, SLGP_RAWPATH);
  properties.path = text;
  link->GetArguments(text, MAX_PATH * 2);
  properties.arguments = text;
  link->GetWorkingDirectory(text, MAX_PATH * 2);
  properties.workingDirectory = text;
  return properties;
}

// Runs with the user's Send To value pointing into a scratch folder; the
// value the prefix had is put back afterwards.
class SendToShortcutsWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, kShellFolders, 0, nullptr, 0,
                                KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, key_.put(), nullptr),
              ERROR_SUCCESS);
    DWORD type = 0, size = 0;
    if (::RegQueryValueExW(key_.get(), L"SendTo", nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
      saved_ = RegistryValue{type, std::vector<BYTE>(size)};
      ::RegQueryValueExW(key_.get(), L"SendTo", nullptr, &type, saved_->data.data(), &size);
    }
    fs::create_directory(scratch_ / "SendTo");
    folder_ = Utf8Of(scratch_ / "SendTo");
    setValue(REG_SZ, (scratch_ / "SendTo").wstring());
  }
  void TearDown() override {
    if (saved_) {
      ::RegSetValueExW(key_.get(), L"SendTo", 0, saved_->type, saved_->data.data(),
                       static_cast<DWORD>(saved_->data.size()));
    } else {
      ::RegDeleteValueW(key_.get(), L"SendTo");
    }
  }

  void setValue(DWORD type, const std::wstring& text) {
    ASSERT_EQ(::RegSetValueExW(key_.get(), L"SendTo", 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                               static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
  }

  RegistryKey key_;
  std::optional<RegistryValue> saved_;
  test::TempDir scratch_;
  std::string folder_;
};

TEST_F(SendToShortcutsWindows, FolderIsTheShellFoldersValueAsItStands) {
  EXPECT_EQ(SendToFolder(), folder_);
  setValue(REG_EXPAND_SZ, L"%USERPROFILE%\\SendTo");
  EXPECT_EQ(SendToFolder(), "%USERPROFILE%\\SendTo");
  ASSERT_EQ(::RegDeleteValueW(key_.get(), L"SendTo"), ERROR_SUCCESS);
  EXPECT_EQ(SendToFolder(), "");
}

TEST_F(SendToShortcutsWindows, AValueThatIsNoTextIsAnError) {
  const DWORD number = 7;
  ASSERT_EQ(::RegSetValueExW(key_.get(), L"SendTo", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                             sizeof number),
            ERROR_SUCCESS);
  try {
    SendToFolder();
    FAIL() << "no error";
  } catch (const AppError& error) {
    EXPECT_STREQ(error.what(), "'SendTo' のデータ型が不正です");
  }
}

TEST_F(SendToShortcutsWindows, OnWritesTheLinkAndOffRemovesExactlyIt) {
  test::WriteBytes(scratch_ / "SendTo" / "other.lnk", "not ours");
  CreateSendToShortcut(2, folder_, "600", "800");

  const fs::path link = scratch_ / "SendTo" / "Quadrafit-600-800.lnk";
  ASSERT_TRUE(fs::is_regular_file(link));
  const LinkProperties properties = ReadLink(link);
  const fs::path program = ProgramFilePath();
  EXPECT_EQ(fs::path(properties.path), program);
  EXPECT_EQ(properties.arguments, L"-2");
  EXPECT_EQ(properties.workingDirectory, program.parent_path().wstring() + L"\\");

  // Equal texts share one file: the second preset takes it over.
  CreateSendToShortcut(5, folder_, "600", "800");
  EXPECT_EQ(ReadLink(link).arguments, L"-5");

  DeleteSendToShortcut(folder_, "600", "800");
  EXPECT_FALSE(fs::exists(link));
  EXPECT_EQ(test::ReadBytes(scratch_ / "SendTo" / "other.lnk"), "not ours");
  DeleteSendToShortcut(folder_, "600", "800");  // already gone: nothing happens
}

TEST_F(SendToShortcutsWindows, JapaneseFolderAndZeroPaddedTexts) {
  const fs::path folder = scratch_ / PathFromUtf8("\xE9\x80\x81\xE3\x82\x8B");  // 送る
  fs::create_directory(folder);
  CreateSendToShortcut(1, Utf8Of(folder), "0600", "");
  EXPECT_TRUE(fs::is_regular_file(folder / "Quadrafit-0600-.lnk"));
  DeleteSendToShortcut(Utf8Of(folder), "0600", "");
  EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(SendToShortcutsWindows, RefusedFoldersAndReadOnlyLinksAreLeftAlone) {
  const fs::path link = scratch_ / "SendTo" / "Quadrafit-1-1.lnk";
  test::WriteBytes(link, "kept");
  ASSERT_TRUE(::SetFileAttributesW(link.c_str(), FILE_ATTRIBUTE_READONLY));
  const auto before = test::FolderSnapshot(scratch_.path());
  CreateSendToShortcut(1, folder_, "1", "1");
  DeleteSendToShortcut(folder_, "1", "1");
  EXPECT_EQ(test::FolderSnapshot(scratch_.path()), before);

  // No folder text: never a shortcut in the root of the current drive.
  const fs::path root = fs::current_path().root_path();
  CreateSendToShortcut(1, "", "600", "800");
  CreateSendToShortcut(1, Utf8Of(root), "600", "800");
  EXPECT_FALSE(fs::exists(root / "Quadrafit-600-800.lnk"));
}

}  // namespace
}  // namespace qf
