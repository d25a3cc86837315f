#include "system/temporary_name.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/path_text.h"
#include "system/process.h"
#include "tests/support/ended_process.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::WriteBytes;

TEST(TemporaryName, NamesTheWriterAndReadsItBack) {
  const fs::path file = fs::path("folder") / "QF.ini";
  EXPECT_EQ(TemporaryPath(file, 4321, 7), fs::path("folder") / ".QF.ini.tmp-4321-7");
  EXPECT_EQ(TemporaryWriter(file, ".QF.ini.tmp-4321-7"), 4321u);
  EXPECT_EQ(TemporaryWriter(file, ".QF.ini.tmp-4294967295-0"), 4294967295u);
  const fs::path japanese = PathFromUtf8("\xE8\xA8\xAD\xE5\xAE\x9A.ini");  // 設定.ini
  EXPECT_EQ(TemporaryWriter(japanese, TemporaryPath(japanese, 12, 0).filename()), 12u);
}

TEST(TemporaryName, RefusesEveryOtherName) {
  const fs::path file = "QF.ini";
  for (const char* name :
       {"QF.ini", "QF.ini.tmp-4321-7", ".qf.ini.tmp-4321-7", ".QF.ini.tmp-4321-7.lnk", ".QF.ini.tmp-4321-7-1",
        ".QF.ini.tmp-4321-", ".QF.ini.tmp-4321", ".QF.ini.tmp--7", ".QF.ini.tmp-04321-7", ".QF.ini.tmp-4321-07",
        ".QF.ini.tmp-0-7", ".QF.ini.tmp-+4321-7", ".QF.ini.tmp- 4321-7", ".QF.ini.tmp-4294967296-1",
        ".QF.ini.tmp-99999999999-1", ".QF.ini.tmp-4321-7x", ".QF.ini.tmp-43a1-7", ".other.ini.tmp-4321-7",
        ".QF.ini.tmp-4321-7/"}) {
    EXPECT_EQ(TemporaryWriter(file, name), std::nullopt) << name;
  }
}

TEST(RemoveStaleTemporaries, RemovesOnlyWhatAnEndedProcessLeft) {
  TempDir dir;
  const fs::path file = dir / "QF.ini";
  WriteBytes(file, "[1]\r\nH=600\r\n");
  const std::string ended = std::to_string(test::EndedProcessId());
  WriteBytes(TemporaryPath(file, std::stoul(ended), 3), "[1]\r\nH=6");
  // Being written by a running process (this one).
  const fs::path live = TemporaryPath(file, CurrentProcessId(), 9);
  WriteBytes(live, "[1]\r\n");
  // Alike, but not a temporary of QF.ini.
  const std::set<std::string> alike = {".QF.ini.tmp-" + ended + "-3.bak", ".QF.ini.tmp-0" + ended + "-3",
                                       "QF.ini.tmp-" + ended + "-3", ".other.ini.tmp-" + ended + "-3"};
  for (const std::string& name : alike) WriteBytes(dir / name, "mine");
  // Not made by a save.
  fs::create_directory(TemporaryPath(file, std::stoul(ended), 4));

  RemoveStaleTemporaries(file);

  std::set<std::string> expected = alike;
  expected.insert({"QF.ini", Utf8Of(live.filename()), Utf8Of(TemporaryPath(file, std::stoul(ended), 4).filename())});
  EXPECT_EQ(test::NamesIn(dir.path()), expected);
  EXPECT_EQ(test::ReadBytes(live), "[1]\r\n");
}

TEST(RemoveStaleTemporaries, AMissingFolderIsNoError) {
  TempDir dir;
  RemoveStaleTemporaries(dir / "gone" / "QF.ini");
}

}  // namespace
}  // namespace qf
