#include "system/send_to_shortcuts.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "tests/support/desktop_exec.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Runs with the user's data folder inside a scratch folder.
class SendToShortcuts : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* old = std::getenv("XDG_DATA_HOME")) savedDataHome_ = old;
    ::setenv("XDG_DATA_HOME", (scratch_.path() / "data").c_str(), 1);
    folder_ = SendToFolder();
  }
  void TearDown() override {
    if (savedDataHome_) {
      ::setenv("XDG_DATA_HOME", savedDataHome_->c_str(), 1);
    } else {
      ::unsetenv("XDG_DATA_HOME");
    }
  }

  fs::path Entry(const std::string& name) const { return fs::path(folder_) / name; }
  std::map<std::string, std::string> Keys(const std::string& name) const {
    return test::ReadDesktopEntry(test::ReadBytes(Entry(name)));
  }
  test::TempDir scratch_;
  std::string folder_;

 private:
  std::optional<std::string> savedDataHome_;
};

TEST_F(SendToShortcuts, FolderIsThunarSendToInTheDataFolderAndIsCreated) {
  EXPECT_EQ(folder_, (scratch_.path() / "data/Thunar/sendto").string());
  EXPECT_TRUE(fs::is_directory(folder_));
}

TEST_F(SendToShortcuts, FolderFallsBackToHomeWhenDataFolderIsUnsetOrRelative) {
  const char* savedHome = std::getenv("HOME");
  const std::string home = savedHome ? savedHome : "";
  ::setenv("HOME", scratch_.path().c_str(), 1);
  const std::string expected = (scratch_.path() / ".local/share/Thunar/sendto").string();
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(SendToFolder(), expected);
  ::setenv("XDG_DATA_HOME", "relative/data", 1);
  EXPECT_EQ(SendToFolder(), expected);
  ::unsetenv("HOME");
  EXPECT_EQ(SendToFolder(), "");
  if (savedHome) ::setenv("HOME", home.c_str(), 1);
}

TEST_F(SendToShortcuts, OnWritesTheEntryAndOffRemovesExactlyIt) {
  test::WriteBytes(Entry("other.desktop"), "[Desktop Entry]\n");
  CreateSendToShortcut(2, folder_, "600", "800");

  const fs::path entry = Entry("Quadrafit-600-800.desktop");
  ASSERT_TRUE(fs::is_regular_file(entry));
  struct stat info {};
  ASSERT_EQ(::stat(entry.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0644u);
  const auto keys = Keys("Quadrafit-600-800.desktop");
  EXPECT_EQ(keys.at("Name"), "Quadrafit-600-800");
  const fs::path program = fs::read_symlink("/proc/self/exe");
  EXPECT_EQ(test::ExpandExec(keys.at("Exec"), {"/p/a.png"}),
            (std::vector<std::string>{program.string(), "-2", "/p/a.png"}));
  EXPECT_EQ(keys.at("Path"), program.parent_path().string());

  DeleteSendToShortcut(folder_, "600", "800");
  EXPECT_FALSE(fs::exists(entry));
  EXPECT_TRUE(fs::exists(Entry("other.desktop")));
}

TEST_F(SendToShortcuts, NameKeepsTheTextsAsTheyStand) {
  const struct {
    const char* height;
    const char* width;
    const char* file;
  } cases[] = {
      {"0600", "800", "Quadrafit-0600-800.desktop"},
      {"", "800", "Quadrafit--800.desktop"},
      {"600", "", "Quadrafit-600-.desktop"},
  };
  for (const auto& c : cases) {
    CreateSendToShortcut(1, folder_, c.height, c.width);
    EXPECT_TRUE(fs::is_regular_file(Entry(c.file))) << c.file;
    DeleteSendToShortcut(folder_, c.height, c.width);
    EXPECT_FALSE(fs::exists(Entry(c.file))) << c.file;
  }
}

TEST_F(SendToShortcuts, PresetsWithEqualTextsShareOneEntry) {
  CreateSendToShortcut(1, folder_, "600", "800");
  CreateSendToShortcut(4, folder_, "600", "800");
  const auto files = test::FolderSnapshot(folder_);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(test::ExpandExec(Keys("Quadrafit-600-800.desktop").at("Exec"), {}).back(), "-4");

  DeleteSendToShortcut(folder_, "600", "800");
  EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(SendToShortcuts, OffWithTheEntryGoneOrTextsChangedLeavesTheFolderAlone) {
  DeleteSendToShortcut(folder_, "600", "800");
  EXPECT_TRUE(fs::is_empty(folder_));

  CreateSendToShortcut(2, folder_, "600", "800");
  DeleteSendToShortcut(folder_, "700", "800");
  EXPECT_TRUE(fs::exists(Entry("Quadrafit-600-800.desktop")));
}

// With a folder "Quadrafit-" in place, a text starting with "/../" would
// reach the folders above the Send To folder if it were not refused.
TEST_F(SendToShortcuts, HostileTextsCreateAndDeleteNothingAnywhere) {
  fs::create_directory(Entry("Quadrafit-"));
  const fs::path above = fs::path(folder_).parent_path();
  test::WriteBytes(above / "victim-800.desktop", "keep me");
  test::WriteBytes(Entry("Quadrafit-..-800.desktop"), "keep me");
  test::WriteBytes(Entry("Quadrafit-6"), "keep me");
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
  CreateSendToShortcut(1, "", "600", "800");
  EXPECT_FALSE(fs::exists(atRoot));
  fs::remove(atRoot);
}

TEST_F(SendToShortcuts, LinkAtTheNameIsReplacedOrRemovedNeverFollowed) {
  const fs::path outside = scratch_.path() / "outside.txt";
  test::WriteBytes(outside, "keep me");
  const fs::path entry = Entry("Quadrafit-600-800.desktop");
  fs::create_symlink(outside, entry);

  CreateSendToShortcut(1, folder_, "600", "800");
  EXPECT_FALSE(fs::is_symlink(entry));
  EXPECT_TRUE(fs::is_regular_file(entry));
  EXPECT_EQ(test::ReadBytes(outside), "keep me");

  fs::remove(entry);
  fs::create_symlink(outside, entry);
  DeleteSendToShortcut(folder_, "600", "800");
  EXPECT_FALSE(fs::exists(fs::symlink_status(entry)));
  EXPECT_EQ(test::ReadBytes(outside), "keep me");
}

TEST_F(SendToShortcuts, FolderAtTheNameStaysAndNoTemporaryFileIsLeft) {
  const fs::path entry = Entry("Quadrafit-600-800.desktop");
  fs::create_directory(entry);
  CreateSendToShortcut(1, folder_, "600", "800");
  DeleteSendToShortcut(folder_, "600", "800");
  EXPECT_TRUE(fs::is_directory(entry));
  EXPECT_EQ(test::FolderSnapshot(folder_).size(), 1u);
}

TEST_F(SendToShortcuts, WriteProtectedFolderOrEntryIsNotChanged) {
  const fs::path entry = Entry("Quadrafit-600-800.desktop");
  test::WriteBytes(entry, "old");
  fs::permissions(entry, fs::perms::owner_read | fs::perms::group_read |
                             fs::perms::others_read);
  CreateSendToShortcut(1, folder_, "600", "800");
  DeleteSendToShortcut(folder_, "600", "800");
  EXPECT_EQ(test::ReadBytes(entry), "old");

  fs::permissions(entry, fs::perms::owner_write, fs::perm_options::add);
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
  CreateSendToShortcut(1, folder_, "600", "800");
  DeleteSendToShortcut(folder_, "600", "800");
  CreateSendToShortcut(1, folder_, "700", "800");
  EXPECT_EQ(test::ReadBytes(entry), "old");
  EXPECT_EQ(test::FolderSnapshot(folder_).size(), 1u);
}

}  // namespace
}  // namespace qf
