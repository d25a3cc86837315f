#include "system/send_to_shortcuts.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <map>

#include "formats/desktop_entry.h"
#include "formats/nemo_action.h"
#include "formats/shell_script.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/send_to_home.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// The text each file manager's entry must hold.
std::string ExpectedText(const std::string& manager, const SendToEntry& entry) {
  const std::map<std::string, std::function<std::string(const SendToEntry&)>> texts = {
      {"thunar", SendToDesktopEntry}, {"nautilus", SendToShellScript},
      {"dolphin", SendToServiceMenu}, {"nemo", SendToNemoAction},
      {"caja", SendToShellScript},
  };
  return texts.at(manager)(entry);
}

// Runs with the user's folders and PATH inside a scratch folder.
class SendToShortcuts : public ::testing::Test {
 protected:
  explicit SendToShortcuts(const std::vector<std::string>& installed = test::SendToHome::kAllManagers)
      : home_(scratch_.path(), installed), folder_(SendToFolder()) {}

  std::vector<test::SendToPlace> places() const { return home_.places(); }

  test::TempDir scratch_;
  test::SendToHome home_;
  std::string folder_;
};

TEST_F(SendToShortcuts, FolderIsTheDataFolderOrFallsBackToHome) {
  EXPECT_EQ(folder_, home_.data().string());
  test::ScopedVariable home("HOME", scratch_.path().string());
  const std::string expected = (scratch_.path() / ".local/share").string();
  {
    test::ScopedVariable unset("XDG_DATA_HOME", std::nullopt);
    EXPECT_EQ(SendToFolder(), expected);
  }
  {
    test::ScopedVariable relative("XDG_DATA_HOME", "relative/data");
    EXPECT_EQ(SendToFolder(), expected);
    test::ScopedVariable noHome("HOME", std::nullopt);
    EXPECT_EQ(SendToFolder(), "");
  }
}

TEST_F(SendToShortcuts, OnWritesEveryPlacesEntryAndOffRemovesExactlyThem) {
  for (const auto& place : places()) {
    fs::create_directories(place.folder);
    test::WriteBytes(place.folder / "other", "keep me");
  }
  CreateSendToShortcut(2, folder_, "600", "800");

  const fs::path program = fs::read_symlink("/proc/self/exe");
  SendToEntry entry{"Quadrafit-600-800", program, 2, program.parent_path() / "quadrafit.svg"};
  if (!fs::exists(entry.icon)) entry.icon.clear();
  for (const auto& place : places()) {
    const fs::path file = place.Entry("Quadrafit-600-800");
    ASSERT_TRUE(fs::is_regular_file(file)) << file;
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, place.executable ? 0755u : 0644u) << file;
    EXPECT_EQ(test::ReadBytes(file), ExpectedText(place.manager, entry)) << file;
  }

  DeleteSendToShortcut(folder_, "600", "800");
  for (const auto& place : places()) {
    EXPECT_FALSE(fs::exists(place.Entry("Quadrafit-600-800"))) << place.manager;
    EXPECT_EQ(test::FolderSnapshot(place.folder).size(), 1u) << place.manager;
  }
}

class SendToShortcutsWithNemoOnly : public SendToShortcuts {
 protected:
  SendToShortcutsWithNemoOnly() : SendToShortcuts({"nemo"}) {}
};

// Nemo is installed; Nautilus is not, but its folder exists.
TEST_F(SendToShortcutsWithNemoOnly, OnWritesWhereInstalledOrExistingOffRemovesEverywhere) {
  const auto all = places();
  fs::create_directories(all[1].folder);
  CreateSendToShortcut(1, folder_, "600", "800");
  for (const auto& place : all) {
    const bool expected = place.manager == "nemo" || place.manager == "nautilus";
    EXPECT_EQ(fs::exists(place.Entry("Quadrafit-600-800")), expected) << place.manager;
    EXPECT_EQ(fs::exists(place.folder), expected) << place.manager;
  }

  for (const auto& place : all) {
    fs::create_directories(place.folder);
    test::WriteBytes(place.Entry("Quadrafit-600-800"), "old");
  }
  DeleteSendToShortcut(folder_, "600", "800");
  for (const auto& place : all) {
    EXPECT_TRUE(fs::is_empty(place.folder)) << place.manager;
  }
}

TEST_F(SendToShortcuts, NameKeepsTheTextsAsTheyStand) {
  const struct {
    const char* height;
    const char* width;
    const char* name;
  } cases[] = {
      {"0600", "800", "Quadrafit-0600-800"},
      {"", "800", "Quadrafit--800"},
      {"600", "", "Quadrafit-600-"},
  };
  for (const auto& c : cases) {
    CreateSendToShortcut(1, folder_, c.height, c.width);
    for (const auto& place : places()) {
      EXPECT_TRUE(fs::is_regular_file(place.Entry(c.name))) << place.Entry(c.name);
    }
    DeleteSendToShortcut(folder_, c.height, c.width);
    for (const auto& place : places()) {
      EXPECT_FALSE(fs::exists(place.Entry(c.name))) << place.Entry(c.name);
    }
  }
}

TEST_F(SendToShortcuts, PresetsWithEqualTextsShareOneEntry) {
  CreateSendToShortcut(1, folder_, "600", "800");
  CreateSendToShortcut(4, folder_, "600", "800");
  for (const auto& place : places()) {
    ASSERT_EQ(test::FolderSnapshot(place.folder).size(), 1u) << place.manager;
    const std::string text = test::ReadBytes(place.Entry("Quadrafit-600-800"));
    EXPECT_NE(text.find(" -4 "), std::string::npos) << text;
  }
  DeleteSendToShortcut(folder_, "600", "800");
  for (const auto& place : places()) EXPECT_TRUE(fs::is_empty(place.folder)) << place.manager;
}

TEST_F(SendToShortcuts, OffWithTheEntryGoneOrTextsChangedLeavesThePlacesAlone) {
  const auto before = test::FolderSnapshot(scratch_.path());
  DeleteSendToShortcut(folder_, "600", "800");
  EXPECT_EQ(test::FolderSnapshot(scratch_.path()), before);

  CreateSendToShortcut(2, folder_, "600", "800");
  DeleteSendToShortcut(folder_, "700", "800");
  for (const auto& place : places()) {
    EXPECT_TRUE(fs::exists(place.Entry("Quadrafit-600-800"))) << place.manager;
  }
}

// With a folder "Quadrafit-" in every place, a text starting with "/../"
// would reach the folders above it if it were not refused.
TEST_F(SendToShortcuts, HostileTextsCreateAndDeleteNothingAnywhere) {
  for (const auto& place : places()) {
    fs::create_directories(place.Entry("Quadrafit-"));
    test::WriteBytes(place.folder.parent_path() / ("victim-800" + place.extension), "keep me");
    test::WriteBytes(place.Entry("Quadrafit-..-800"), "keep me");
    test::WriteBytes(place.folder / "Quadrafit-6", "keep me");
  }
  const auto before = test::FolderSnapshot(scratch_.path());

  const std::pair<std::string, std::string> texts[] = {
      {"/../../victim", "800"}, {"../x", "800"},   {"a/b", "800"},
      {"..", "800"},            {"600", ".."},     {"6\0"s "00", "800"},
      {"6", "\0"s},             {"600\n", "800"},  {"600", "800\r\n[x]"},
      {"/..\\..\\victim", "800"}, {"6:x", "800"},
  };
  for (const auto& [height, width] : texts) {
    CreateSendToShortcut(1, folder_, height, width);
    DeleteSendToShortcut(folder_, height, width);
  }
  EXPECT_EQ(test::FolderSnapshot(scratch_.path()), before);
}

TEST_F(SendToShortcuts, EmptyFolderTextTouchesNothing) {
  const fs::path atRoot = "/Quadrafit-600-800.desktop";
  ASSERT_FALSE(fs::exists(atRoot));
  const auto before = test::FolderSnapshot(scratch_.path());
  CreateSendToShortcut(1, "", "600", "800");
  EXPECT_FALSE(fs::exists(atRoot));
  EXPECT_EQ(test::FolderSnapshot(scratch_.path()), before);
  fs::remove(atRoot);
}

TEST_F(SendToShortcuts, LinkAtTheNameIsReplacedOrRemovedNeverFollowed) {
  const fs::path outside = scratch_.path() / "outside.txt";
  test::WriteBytes(outside, "keep me");
  for (const auto& place : places()) {
    fs::create_directories(place.folder);
    fs::create_symlink(outside, place.Entry("Quadrafit-600-800"));
  }
  CreateSendToShortcut(1, folder_, "600", "800");
  for (const auto& place : places()) {
    const fs::path entry = place.Entry("Quadrafit-600-800");
    EXPECT_FALSE(fs::is_symlink(entry)) << entry;
    EXPECT_TRUE(fs::is_regular_file(entry)) << entry;
    fs::remove(entry);
    fs::create_symlink(outside, entry);
  }
  EXPECT_EQ(test::ReadBytes(outside), "keep me");

  DeleteSendToShortcut(folder_, "600", "800");
  for (const auto& place : places()) {
    EXPECT_FALSE(fs::exists(fs::symlink_status(place.Entry("Quadrafit-600-800"))));
  }
  EXPECT_EQ(test::ReadBytes(outside), "keep me");
}

TEST_F(SendToShortcuts, FolderAtTheNameStaysAndNoTemporaryFileIsLeft) {
  for (const auto& place : places()) fs::create_directories(place.Entry("Quadrafit-600-800"));
  CreateSendToShortcut(1, folder_, "600", "800");
  DeleteSendToShortcut(folder_, "600", "800");
  for (const auto& place : places()) {
    EXPECT_TRUE(fs::is_directory(place.Entry("Quadrafit-600-800")));
    EXPECT_EQ(test::FolderSnapshot(place.folder).size(), 1u) << place.manager;
  }
}

TEST_F(SendToShortcuts, WriteProtectedFolderOrEntryIsNotChanged) {
  const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  for (const auto& place : places()) {
    fs::create_directories(place.folder);
    test::WriteBytes(place.Entry("Quadrafit-600-800"), "old");
    fs::permissions(place.Entry("Quadrafit-600-800"), readOnly);
  }
  CreateSendToShortcut(1, folder_, "600", "800");
  DeleteSendToShortcut(folder_, "600", "800");
  for (const auto& place : places()) {
    EXPECT_EQ(test::ReadBytes(place.Entry("Quadrafit-600-800")), "old") << place.manager;
    fs::permissions(place.Entry("Quadrafit-600-800"), fs::perms::owner_write,
                    fs::perm_options::add);
    fs::permissions(place.folder, fs::perms::owner_read | fs::perms::owner_exec);
  }
  CreateSendToShortcut(1, folder_, "600", "800");
  DeleteSendToShortcut(folder_, "600", "800");
  CreateSendToShortcut(1, folder_, "700", "800");
  for (const auto& place : places()) {
    EXPECT_EQ(test::ReadBytes(place.Entry("Quadrafit-600-800")), "old") << place.manager;
    EXPECT_EQ(test::FolderSnapshot(place.folder).size(), 1u) << place.manager;
  }
}

}  // namespace
}  // namespace qf
