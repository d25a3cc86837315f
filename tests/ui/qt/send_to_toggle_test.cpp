#include <gtest/gtest.h>

#include <QLineEdit>
#include <QToolButton>
#include <filesystem>
#include <memory>

#include "tests/support/desktop_exec.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/qt/modal_boxes.h"
#include "ui/qt/main.h"

namespace qf {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// The settings window with its settings file and the user's data folder
// (and so the Send To folder) in a temporary folder.
class SendToToggleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedDataHome_ = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((dir_ / "data").string()));
  }
  void TearDown() override { qputenv("XDG_DATA_HOME", savedDataHome_); }

  std::unique_ptr<TF_main> Open() { return std::make_unique<TF_main>(std::vector<std::string>{}, ini()); }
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
  test::ModalBoxes boxes_;

 private:
  QByteArray savedDataHome_;
};

TEST_F(SendToToggleTest, OnWritesThePresetsEntryAndOffRemovesIt) {
  auto window = Open();
  SetSize(*window, 2, "600", "800");
  Click(*window, 2);
  const fs::path entry = sendTo() / "Quadrafit-600-800.desktop";
  ASSERT_TRUE(fs::is_regular_file(entry));
  const auto keys = test::ReadDesktopEntry(test::ReadBytes(entry));
  EXPECT_EQ(test::ExpandExec(keys.at("Exec"), {}).at(1), "-2");

  Click(*window, 2);
  EXPECT_FALSE(fs::exists(entry));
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
  fs::create_directories(sendTo() / "Quadrafit-");
  test::WriteBytes(dir_ / "data/Thunar/victim-800.desktop", "keep me");
  test::WriteBytes(dir_ / "data/victim-800.desktop", "keep me");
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
