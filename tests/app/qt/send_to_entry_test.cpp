#include <QImage>
#include <QImageReader>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "formats/desktop_entry.h"
#include "formats/nemo_action.h"
#include "formats/shell_script.h"
#include "tests/support/desktop_exec.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

namespace fs = std::filesystem;

QString QtPath(const fs::path& path) { return QString::fromStdString(path.string()); }

// Launchers return at once; the program converts on its own time.
QSize WaitForPictureSize(const fs::path& file) {
  for (int tries = 0; tries < 600; ++tries) {
    const QSize size = QImageReader(QtPath(file)).size();
    if (size.isValid()) return size;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return {};
}

std::string ShellCommand(const std::vector<std::string>& words) {
  std::string command;
  for (const auto& word : words) command += QuoteShellWord(word) + " ";
  return command;
}

// Two pictures whose names hold blanks and non-ASCII.
const char* const kPictures[] = {"beach 1.png", "写真 二.jpg"};

// How one file manager runs its entry for the pictures in `folder`: the
// command it starts, in the folder it starts it in.
struct Form {
  const char* manager;
  const char* extension;
  std::string (*text)(const SendToEntry&);
  std::function<std::string(const fs::path& entry, const fs::path& folder)> command;
};

std::vector<std::string> AbsolutePictures(const fs::path& folder) {
  return {(folder / kPictures[0]).string(), (folder / kPictures[1]).string()};
}

// Nautilus and Caja: the script itself, in the pictures' folder, with their
// bare names.
std::string RunScript(const fs::path& entry, const fs::path& folder) {
  fs::permissions(entry, fs::perms::owner_all);
  return "cd " + QuoteShellWord(folder.string()) + " && " +
         ShellCommand({entry.string(), kPictures[0], kPictures[1]});
}

const Form kForms[] = {
    {"thunar", ".desktop", SendToDesktopEntry,
     [](const fs::path& entry, const fs::path& folder) {
       // GLib's own launcher, as Thunar uses it.
       auto words = AbsolutePictures(folder);
       words.insert(words.begin(), {"gio", "launch", entry.string()});
       return ShellCommand(words);
     }},
    {"dolphin", ".desktop", SendToServiceMenu,
     [](const fs::path& entry, const fs::path& folder) {
       const auto action = test::ReadDesktopEntry(test::ReadBytes(entry), "Desktop Action convert");
       return ShellCommand(test::ExpandExec(action.at("Exec"), AbsolutePictures(folder)));
     }},
    {"nemo", ".nemo_action", SendToNemoAction,
     [](const fs::path& entry, const fs::path& folder) {
       const auto action = test::ReadDesktopEntry(test::ReadBytes(entry), "Nemo Action");
       return ShellCommand(test::ExpandNemoExec(action.at("Exec"), AbsolutePictures(folder)));
     }},
    {"nautilus", "", SendToShellScript, RunScript},
    {"caja", "", SendToShellScript, RunScript},
};

// Hands two pictures to each file manager's entry the way the file manager
// does, with the program in a folder whose name needs every kind of quoting.
TEST(SendToEntry, EachFormConvertsTheFilesItIsGivenWithItsPreset) {
  if (std::system("command -v gio >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "gio (libglib2.0-bin) is not installed";
  }
  test::TempDir temp;
  const fs::path programFolder = temp / "My \"Apps\" 100% $HOME `id` \\ it's 日本";
  fs::create_directories(programFolder);
  const fs::path program = programFolder / "quadrafit";
  fs::copy_file(QF_PROGRAM_FILE, program);
  test::WriteBytes(programFolder / "QF.ini",
                   "Quadrafit\r\nSet up Files\r\n"
                   "[2]\r\nPower=1\r\nH=60\r\nW=80\r\nColor=1\r\n");

  for (const Form& form : kForms) {
    const fs::path pictures = temp / form.manager / "my pictures";
    fs::create_directories(pictures);
    ASSERT_TRUE(QImage(40, 30, QImage::Format_RGB32).save(QtPath(pictures / kPictures[0])));
    ASSERT_TRUE(QImage(20, 50, QImage::Format_RGB32).save(QtPath(pictures / kPictures[1]), "JPG"));
    const fs::path entry = temp / form.manager / (std::string("Quadrafit-60-80") + form.extension);
    test::WriteBytes(entry, form.text({"Quadrafit-60-80", program, 2, {}}));
    const std::string command = form.command(entry, pictures);
    ASSERT_EQ(std::system(command.c_str()), 0) << form.manager << ": " << command;

    for (const char* output : {"beach 1_60-80.jpg", "写真 二_60-80.jpg"}) {
      EXPECT_EQ(WaitForPictureSize(pictures / output), QSize(80, 60)) << form.manager << output;
    }
  }
}

}  // namespace
}  // namespace qf
