#include "formats/desktop_entry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "base/path_text.h"
#include "tests/support/awkward_programs.h"
#include "tests/support/desktop_exec.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

using test::ExpandExec;
using test::kAwkwardPrograms;
using test::ReadDesktopEntry;


TEST(SendToDesktopEntry, HoldsEachFieldOfTheEntry) {
  const std::string text = SendToDesktopEntry(
      {"Quadrafit-0600-800", "/opt/quadrafit/quadrafit", 2,
       "/opt/quadrafit/quadrafit.png"});
  ASSERT_EQ(text.rfind("[Desktop Entry]\n", 0), 0u) << text;
  const auto keys = ReadDesktopEntry(text);
  const std::map<std::string, std::string> expected = {
      {"Type", "Application"},
      {"Version", "1.0"},
      {"Name", "Quadrafit-0600-800"},
      {"Exec", "\"/opt/quadrafit/quadrafit\" -2 %F"},
      {"Path", "/opt/quadrafit"},
      {"Icon", "/opt/quadrafit/quadrafit.png"},
      {"MimeType",
       "image/gif;image/png;image/jpeg;image/bmp;image/x-ms-bmp;image/tiff;"
       "image/vnd.microsoft.icon;image/x-icon;"},
      {"Terminal", "false"},
  };
  EXPECT_EQ(keys, expected);
}

TEST(SendToDesktopEntry, LeavesOutAMissingIcon) {
  const auto keys =
      ReadDesktopEntry(SendToDesktopEntry({"Quadrafit--800", "/opt/q/quadrafit", 6, {}}));
  EXPECT_FALSE(keys.count("Icon"));
  EXPECT_EQ(keys.at("Name"), "Quadrafit--800");
  EXPECT_EQ(ExpandExec(keys.at("Exec"), {}),
            (std::vector<std::string>{"/opt/q/quadrafit", "-6"}));
}

const std::vector<std::string> kFiles = {"/home/u/a b.png", "/home/u/100%.jpg"};

std::vector<std::string> Command(std::vector<std::string> start) {
  start.insert(start.end(), kFiles.begin(), kFiles.end());
  return start;
}

// GLib passes over an entry whose program it cannot find with "%%" still
// in it, so such a path is handed to env.
TEST(SendToDesktopEntry, ExecGivesBackProgramPresetAndFiles) {
  for (const char* program : kAwkwardPrograms) {
    const auto keys = ReadDesktopEntry(SendToDesktopEntry({"Quadrafit-1-2", PathFromUtf8(program), 3, {}}));
    const bool hasPercent = std::string_view(program).find('%') != std::string_view::npos;
    const auto expected = hasPercent ? Command({"/usr/bin/env", program, "-3"})
                                     : Command({program, "-3"});
    EXPECT_EQ(ExpandExec(keys.at("Exec"), kFiles), expected) << program;
    EXPECT_EQ(keys.at("Path"), Utf8Of(PathFromUtf8(program).parent_path()));
  }
}

// The installed program's own menu entry: any folder the user installs
// into comes back as the one program path, with no arguments.
TEST(ApplicationMenuEntry, ExecGivesBackTheProgramAlone) {
  for (const char* program : kAwkwardPrograms) {
    const auto keys = ReadDesktopEntry(ApplicationMenuEntry(PathFromUtf8(program)));
    const bool hasPercent = std::string_view(program).find('%') != std::string_view::npos;
    const auto expected = hasPercent ? std::vector<std::string>{"/usr/bin/env", program}
                                     : std::vector<std::string>{program};
    EXPECT_EQ(ExpandExec(keys.at("Exec"), {}), expected) << program;
    EXPECT_EQ(keys.at("Name"), "Quadrafit");
    EXPECT_EQ(keys.at("Icon"), "quadrafit");
    EXPECT_EQ(keys.at("Type"), "Application");
  }
}

TEST(SendToServiceMenu, OffersTheProgramForThePictureTypes) {
  const std::string text =
      SendToServiceMenu({"Quadrafit-0600-800", "/opt/quadrafit/quadrafit", 2, "/opt/q/q.svg"});
  const std::map<std::string, std::string> expected = {
      {"Type", "Service"},
      {"X-KDE-ServiceTypes", "KonqPopupMenu/Plugin"},
      {"MimeType", std::string(kPictureMimeTypes)},
      {"Actions", "convert;"},
  };
  EXPECT_EQ(ReadDesktopEntry(text), expected);
  const auto action = ReadDesktopEntry(text, "Desktop Action convert");
  EXPECT_EQ(action.at("Name"), "Quadrafit-0600-800");
  EXPECT_EQ(action.at("Icon"), "/opt/q/q.svg");
  EXPECT_EQ(ExpandExec(action.at("Exec"), kFiles), Command({"/opt/quadrafit/quadrafit", "-2"}));
}

TEST(SendToServiceMenu, ExecGivesBackProgramPresetAndFiles) {
  for (const char* program : kAwkwardPrograms) {
    const auto action = ReadDesktopEntry(SendToServiceMenu({"Quadrafit-1-2", PathFromUtf8(program), 3, {}}),
                                         "Desktop Action convert");
    EXPECT_FALSE(action.count("Icon"));
    EXPECT_EQ(ExpandExec(action.at("Exec"), kFiles), Command({program, "-3"})) << program;
  }
}

TEST(EscapeDesktopEntryValue, KeepsValuesOnOneLineAndLeadingBlanks) {
  const struct {
    const char* value;
    const char* escaped;
  } cases[] = {
      {"plain", "plain"},
      {"a\\b", "a\\\\b"},
      {"a\nb\rc\td", "a\\nb\\rc\\td"},
      {" lead and inner ", "\\slead and inner "},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(EscapeDesktopEntryValue(c.value), c.escaped);
}

// desktop-file-validate prints nothing for an entry without errors,
// warnings or hints.
std::string Validate(const std::filesystem::path& file) {
  const std::string command = "desktop-file-validate '" + file.string() + "' 2>&1";
  std::string output;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    if (::pclose(pipe) != 0 && output.empty()) output = "failed";
  }
  return output;
}

TEST(SendToDesktopEntry, PassesDesktopFileValidate) {
  if (std::system("command -v desktop-file-validate >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "desktop-file-validate is not installed";
  }
  test::TempDir folder;
  const auto file = folder.path() / "Quadrafit-600-800.desktop";
  for (const char* program : kAwkwardPrograms) {
    test::WriteBytes(file, SendToDesktopEntry({"Quadrafit-600-800", PathFromUtf8(program), 2,
                                               "/opt/quadrafit/quadrafit.png"}));
    EXPECT_EQ(Validate(file), "") << program;
    test::WriteBytes(file, ApplicationMenuEntry(PathFromUtf8(program)));
    EXPECT_EQ(Validate(file), "") << program;
  }
}

}  // namespace
}  // namespace qf
