#include "formats/desktop_entry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "base/path_text.h"
#include "tests/support/desktop_exec.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

using test::ExpandExec;
using test::ReadDesktopEntry;

// Program paths that need every kind of quoting the Exec key knows.
const char* const kAwkwardPrograms[] = {
    "/opt/quadrafit/quadrafit",
    "/opt/My Programs/quadrafit",
    "/opt/it's \"quoted\"/quadrafit",
    "/opt/100% sure/%F %u/quadrafit",
    "/opt/$HOME/${PATH}/quadrafit",
    "/opt/`id`/$(id)/quadrafit",
    "/opt/back\\slash\\\\two/quadrafit\\",
    "/opt/tab\there/new\nline/cr\rend/quadrafit",
    "/opt/semi;colon=equals#hash&amp|pipe<>~*?()[x]/quadrafit",
    "/opt/日本語 フォルダ/quadrafit",
};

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

TEST(SendToDesktopEntry, ExecGivesBackProgramPresetAndFiles) {
  const std::vector<std::string> files = {"/home/u/a b.png", "/home/u/100%.jpg"};
  for (const char* program : kAwkwardPrograms) {
    const auto keys = ReadDesktopEntry(SendToDesktopEntry({"Quadrafit-1-2", PathFromUtf8(program), 3, {}}));
    std::vector<std::string> expected = {program, "-3"};
    expected.insert(expected.end(), files.begin(), files.end());
    EXPECT_EQ(ExpandExec(keys.at("Exec"), files), expected) << program;
    EXPECT_EQ(keys.at("Path"), Utf8Of(PathFromUtf8(program).parent_path()));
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
  }
}

}  // namespace
}  // namespace qf
