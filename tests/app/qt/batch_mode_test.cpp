#include "app/qt/batch_host.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <filesystem>

#include "tests/support/temp_dir.h"
#include "tests/ui/qt/modal_boxes.h"
#include "ui/qt/wait.h"

namespace qf {
namespace {

namespace fs = std::filesystem;

class BatchModeTest : public ::testing::Test {
 protected:
  fs::path ini() const { return dir_ / "QF.ini"; }
  void WriteSettings(std::string_view text) { test::WriteBytes(ini(), text); }
  int Run(const std::vector<std::string>& arguments) const {
    return RunBatchMode(arguments, ini(), [] { return CreateProgressWindow(nullptr); });
  }
  static bool AnyWindowShown() {
    for (const QWidget* window : QApplication::topLevelWidgets()) {
      if (window->isVisible()) return true;
    }
    return false;
  }

  test::TempDir dir_;
  test::ModalBoxes boxes_;
};

TEST_F(BatchModeTest, PresetsAreLoadedBeforeTheBatchReadsThemAndNoSettingsWindowShows) {
  // A size text that fails the number rule is only seen when the presets
  // were loaded before the batch read them.
  WriteSettings("[2]\r\nH=abc\r\nW=800\r\n");
  EXPECT_EQ(Run({"-2", (dir_ / "beach.png").string()}), 1);
  ASSERT_EQ(boxes_.seen().size(), 1);
  EXPECT_EQ(boxes_.seen().front().text, "''abc'' は整数ではありません.");
  EXPECT_FALSE(AnyWindowShown());

  boxes_.clear();
  WriteSettings("[2]\r\nH=600\r\nW=800\r\n");
  EXPECT_EQ(Run({"-2", (dir_ / "notes.txt").string()}), 0);
  EXPECT_TRUE(boxes_.seen().isEmpty());
  EXPECT_FALSE(AnyWindowShown());
}

TEST_F(BatchModeTest, FailedFirstRunStubStopsTheBatch) {
  fs::permissions(dir_.path(), fs::perms::owner_read | fs::perms::owner_exec);
  // The preset number 9 would fail the batch with a box of its own.
  EXPECT_EQ(Run({"-9", (dir_ / "beach.png").string()}), 1);
  ASSERT_EQ(boxes_.seen().size(), 1);
  EXPECT_TRUE(boxes_.seen().front().text.contains("QF.ini")) << boxes_.seen().front().text.toStdString();
  EXPECT_FALSE(fs::exists(ini()));
}

}  // namespace
}  // namespace qf
