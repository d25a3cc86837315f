#include "formats/nemo_action.h"

#include <gtest/gtest.h>

#include "base/path_text.h"
#include "tests/support/awkward_programs.h"
#include "tests/support/desktop_exec.h"

namespace qf {
namespace {

using test::ReadDesktopEntry;

TEST(SendToNemoAction, HoldsEachKeyOfTheAction) {
  const auto keys = ReadDesktopEntry(
      SendToNemoAction({"Quadrafit-0600-800", "/opt/quadrafit/quadrafit", 2, "/opt/q/q.svg"}),
      "Nemo Action");
  const std::map<std::string, std::string> expected = {
      {"Active", "true"},
      {"Name", "Quadrafit-0600-800"},
      {"Exec", "\"/opt/quadrafit/quadrafit\" -2 %F"},
      {"Icon-Name", "/opt/q/q.svg"},
      {"Selection", "notnone"},
      {"Extensions", "gif;png;jpg;jpeg;bmp;tif;tiff;ico;"},
      {"Quote", "double"},
  };
  EXPECT_EQ(keys, expected);
}

TEST(SendToNemoAction, ExecGivesBackProgramPresetAndFiles) {
  const std::vector<std::string> files = {"/home/u/a b \"q\" \\ $x `y`.png",
                                          "/home/u/100%F 写真.jpg"};
  for (const char* program : test::kAwkwardPrograms) {
    const auto keys =
        ReadDesktopEntry(SendToNemoAction({"Quadrafit-1-2", PathFromUtf8(program), 3, {}}), "Nemo Action");
    EXPECT_FALSE(keys.count("Icon-Name"));
    std::vector<std::string> expected = {program, "-3"};
    expected.insert(expected.end(), files.begin(), files.end());
    EXPECT_EQ(test::ExpandNemoExec(keys.at("Exec"), files), expected) << program;
  }
}

TEST(NemoActionLabel, DoublesTokenAndMnemonicMarks) {
  EXPECT_EQ(NemoActionLabel("Quadrafit-600-800"), "Quadrafit-600-800");
  EXPECT_EQ(NemoActionLabel("Quadrafit-6%F_0-8%%"), "Quadrafit-6%%F__0-8%%%%");
}

}  // namespace
}  // namespace qf
