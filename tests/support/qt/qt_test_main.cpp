#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Window tests run headless unless the caller chose a platform.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  // Toggle clicks write Send To entries into the user's data and config
  // folders: keep those of a test run in folders of their own.
  QTemporaryDir dataHome;
  QTemporaryDir configHome;
  qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
