#include "system/private_profile.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace qf {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

TEST(PrivateProfileTest, ReadGivesTheDefaultOnlyForWhatIsMissing) {
  TempDir dir;
  const fs::path file = dir / "QF.ini";
  EXPECT_EQ(ReadProfileValue("1", "H", "000", file), "000");
  WriteBytes(file, "[1]\r\nH=\r\nW=800\r\n");
  EXPECT_EQ(ReadProfileValue("1", "H", "000", file), "");
  EXPECT_EQ(ReadProfileValue("1", "W", "000", file), "800");
  EXPECT_EQ(ReadProfileValue("2", "W", "000", file), "000");
}

TEST(PrivateProfileTest, WriteCreatesTheFileAndUpdatesItAtOnce) {
  TempDir dir;
  const fs::path file = dir / "QF.ini";
  ASSERT_TRUE(WriteProfileValue("1", "Power", "1", file));
  EXPECT_EQ(ReadBytes(file), "[1]\r\nPower=1\r\n");
  ASSERT_TRUE(WriteProfileValue("1", "Power", "0", file));
  ASSERT_TRUE(WriteProfileValue("1", "H", "600", file));
  EXPECT_EQ(ReadBytes(file), "[1]\r\nPower=0\r\nH=600\r\n");
}

TEST(PrivateProfileTest, WriteFailsWithoutHarm) {
  TempDir dir;
  fs::create_directory(dir / "QF.ini");
  EXPECT_FALSE(WriteProfileValue("1", "H", "6", dir / "QF.ini"));
  EXPECT_TRUE(fs::is_directory(dir / "QF.ini"));

  WriteBytes(dir / "ro.ini", "[1]\r\nH=1\r\n");
  fs::permissions(dir / "ro.ini", fs::perms(0444));
  EXPECT_FALSE(WriteProfileValue("1", "H", "6", dir / "ro.ini"));
  EXPECT_EQ(ReadBytes(dir / "ro.ini"), "[1]\r\nH=1\r\n");

  EXPECT_FALSE(WriteProfileValue("1", "H", "6\r\n[2]", dir / "new.ini"));
  EXPECT_FALSE(fs::exists(dir / "new.ini"));
}

}  // namespace
}  // namespace qf
