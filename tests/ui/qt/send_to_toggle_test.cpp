#include <gtest/gtest.h>

#include <QLineEdit>
#include <QToolButton>
#include <filesystem>
#include <memory>

#include "tests/support/desktop_exec.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/send_to_home.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/qt/modal_boxes.h"
#include "ui/qt/main.h"

namespace qf {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// The settings window with its settings file, the user's data and config
// folders (and so every file manager's Send To place) in a temporary folder,
// and every file manager installed.
class SendToToggleTest : public ::testing::Test {
 protected:
  std::unique_ptr<TF_main> Open() { return std::make_unique<TF_main>(ini()); }
  fs::path ini() const { return dir_ / "QF.ini"; }
  fs::path sendTo() const { return dir_ / "data/Thunar/sendto"; }
  void WriteSettings(std::string_view text) { test::WriteBytes(ini(), text); }
  void Click(const TF_main& window, int n) {
    window.findChild<QToolButton*>(QStringLiteral("SpeedButton%1").arg(n))->click();
  }
  void SetSize(const TF_main& window, int n, const QString& height, const QString& width) {
    window.findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(2 * n - 1))->setText(height);
    window.findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(2 * n))->setText(width);
  }

  test::TempDir dir_;
  test::SendToHome home_{dir_.path()};
  test::ModalBoxes boxes_;
};

TEST_F(SendToToggleTest, OnWritesThePresetsEntryInEveryPlaceAndOffRemovesThem) {
  auto window = Open();
  SetSize(*window, 2, "600", "800");
  Click(*window, 2);
  for (const auto& place : home_.places()) {
    const fs::path entry = place.Entry("Quadrafit-600-800");
    ASSERT_TRUE(fs::is_regular_file(entry)) << entry;
    EXPECT_NE(test::ReadBytes(entry).find(" -2 "), std::string::npos) << entry;
  }
  const auto keys = test::ReadDesktopEntry(test::ReadBytes(sendTo() / "Quadrafit-600-800.desktop"));
  EXPECT_EQ(test::ExpandExec(keys.at("Exec"), {}).at(1), "-2");

  Click(*window, 2);
  for (const auto& place : home_.places()) {
    EXPECT_FALSE(fs::exists(place.Entry("Quadrafit-600-800"))) << place.manager;
  }
  EXPECT_TRUE(boxes_.seen().isEmpty());
}

TEST_F(SendToToggleTest, StoredOnDoesNotBringAMissingEntryBack) {
  WriteSettings("[2]\r\nPower=1\r\nH=600\r\nW=800\r\nColor=0\r\n");
  auto window = Open();
  EXPECT_FALSE(fs::exists(sendTo() / "Quadrafit-600-800.desktop"));
  Click(*window, 2);
  Click(*window, 2);
  EXPECT_TRUE(fs::exists(sendTo() / "Quadrafit-600-800.desktop"));
}

// The settings file was edited by hand while the entry was on.
TEST_F(SendToToggleTest, OffWithOtherTextsLeavesTheOldEntry) {
  WriteSettings("[2]\r\nPower=1\r\nH=700\r\nW=800\r\nColor=0\r\n");
  fs::create_directories(sendTo());
  test::WriteBytes(sendTo() / "Quadrafit-600-800.desktop", "[Desktop Entry]\n");
  auto window = Open();
  Click(*window, 2);
  EXPECT_TRUE(fs::exists(sendTo() / "Quadrafit-600-800.desktop"));
  EXPECT_TRUE(boxes_.seen().isEmpty());
}

TEST_F(SendToToggleTest, HostileSettingsFileCreatesAndDeletesNothing) {
  // A folder "Quadrafit-" lets "/../" reach the folders above.
  for (const auto& place : home_.places()) {
    fs::create_directories(place.Entry("Quadrafit-"));
    test::WriteBytes(place.folder.parent_path() / ("victim-800" + place.extension), "keep me");
    test::WriteBytes(place.folder.parent_path().parent_path() / ("victim-800" + place.extension),
                     "keep me");
  }
  WriteSettings(
      "[1]\r\nH=/../../victim\r\nW=800\r\n"
      "[2]\r\nH=/../victim\r\nW=800\r\n"
      "[3]\r\nH=..\r\nW=800\r\n"
      "[4]\r\nH=a/b\r\nW=800\r\n"
      "[5]\r\nH=6\0"s "00\r\nW=800\r\n"
      "[6]\r\nH=600\r\nW=8\x01\x1b\x7f\r\n");
  auto window = Open();
  const auto before = test::FolderSnapshot(dir_.path());
  for (int n = 1; n <= 6; ++n) {
    Click(*window, n);
    Click(*window, n);
  }
  EXPECT_EQ(test::FolderSnapshot(dir_.path()), before);
  EXPECT_TRUE(boxes_.seen().isEmpty());
}

}  // namespace
}  // namespace qf
