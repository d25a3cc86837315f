#include "formats/shell_script.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/awkward_programs.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

namespace fs = std::filesystem;

// Output of a command, "" when it fails.
std::string Output(const std::string& command) {
  std::string output;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[512];
    std::size_t read;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, read);
    if (::pclose(pipe) != 0) output.clear();
  }
  return output;
}

// The script, run by sh, starts the program at each awkward path (here a
// stand-in that prints its arguments) with the preset and its own
// arguments unchanged.
TEST(SendToShellScript, RunsTheProgramWithPresetAndItsArguments) {
  test::TempDir temp;
  for (const char* awkward : test::kAwkwardPrograms) {
    const fs::path program = temp / fs::path(awkward).relative_path();
    fs::create_directories(program.parent_path());
    test::WriteBytes(program, "#!/bin/sh\nprintf '[%s]' \"$@\"\n");
    fs::permissions(program, fs::perms::owner_all);
    const fs::path script = temp / "Quadrafit-1-2";
    test::WriteBytes(script, SendToShellScript({"Quadrafit-1-2", program, 3, {}}));
    EXPECT_EQ(Output("sh " + QuoteShellWord(script.string()) + " 'a b.png' '$x \"写真\".jpg'"),
              "[-3][a b.png][$x \"写真\".jpg]")
        << awkward;
  }
}

}  // namespace
}  // namespace qf
