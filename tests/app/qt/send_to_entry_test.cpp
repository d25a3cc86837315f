#include <QImage>
#include <QImageReader>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "formats/desktop_entry.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

namespace fs = std::filesystem;

std::string ShellQuoted(const fs::path& path) {
  std::string quoted = "'";
  for (const char c : path.string()) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

QString QtPath(const fs::path& path) { return QString::fromStdString(path.string()); }

// The launcher returns at once; the program converts on its own time.
QSize WaitForPictureSize(const fs::path& file) {
  for (int tries = 0; tries < 600; ++tries) {
    const QSize size = QImageReader(QtPath(file)).size();
    if (size.isValid()) return size;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return {};
}

// Hands two pictures to a Send To entry the way the file manager does,
// through GLib's launcher, with the program in a folder whose name needs
// every kind of quoting.
TEST(SendToEntry, ConvertsTheFilesItIsGivenWithItsPreset) {
  if (std::system("command -v gio >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "gio (libglib2.0-bin) is not installed";
  }
  test::TempDir temp;
  const fs::path programFolder = temp / "My \"Apps\" $HOME `id` \\ it's";
  fs::create_directories(programFolder);
  const fs::path program = programFolder / "quadrafit";
  fs::copy_file(QF_PROGRAM_FILE, program);
  test::WriteBytes(programFolder / "QF.ini",
                   "Quadrafit\r\nSet up Files\r\n"
                   "[2]\r\nPower=1\r\nH=60\r\nW=80\r\nColor=1\r\n");

  const fs::path pictures = temp / "pictures";
  fs::create_directories(pictures);
  ASSERT_TRUE(QImage(40, 30, QImage::Format_RGB32).save(QtPath(pictures / "beach 1.png")));
  ASSERT_TRUE(QImage(20, 50, QImage::Format_RGB32).save(QtPath(pictures / "tall.jpg")));

  const fs::path entry = temp / "Quadrafit-60-80.desktop";
  test::WriteBytes(entry, SendToDesktopEntry({"Quadrafit-60-80", program, 2, {}}));
  const std::string command = "gio launch " + ShellQuoted(entry) + " " +
                              ShellQuoted(pictures / "beach 1.png") + " " +
                              ShellQuoted(pictures / "tall.jpg");
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  for (const char* output : {"beach 1_60-80.jpg", "tall_60-80.jpg"}) {
    EXPECT_EQ(WaitForPictureSize(pictures / output), QSize(80, 60)) << output;
  }
}

}  // namespace
}  // namespace qf
