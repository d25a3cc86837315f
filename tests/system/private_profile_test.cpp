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

TEST(PrivateProfileTest, SaveCreatesTheFileAndWritesTheValuesInOrder) {
  TempDir dir;
  const fs::path file = dir / "QF.ini";
  const ProfileValue power1[] = {{"1", "Power", "1"}};
  ASSERT_FALSE(SaveProfileValues(file, power1));
  EXPECT_EQ(ReadBytes(file), "[1]\r\nPower=1\r\n");
  const ProfileValue power0ThenHeight[] = {{"1", "Power", "0"}, {"1", "H", "600"}};
  ASSERT_FALSE(SaveProfileValues(file, power0ThenHeight));
  EXPECT_EQ(ReadBytes(file), "[1]\r\nPower=0\r\nH=600\r\n");
}

TEST(PrivateProfileTest, SaveFailsWithoutHarm) {
  TempDir dir;
  const ProfileValue height[] = {{"1", "H", "6"}};
  fs::create_directory(dir / "QF.ini");
  EXPECT_TRUE(SaveProfileValues(dir / "QF.ini", height));
  EXPECT_TRUE(fs::is_directory(dir / "QF.ini"));

  WriteBytes(dir / "ro.ini", "[1]\r\nH=1\r\n");
  fs::permissions(dir / "ro.ini", fs::perms(0444));
  EXPECT_TRUE(SaveProfileValues(dir / "ro.ini", height));
  EXPECT_EQ(ReadBytes(dir / "ro.ini"), "[1]\r\nH=1\r\n");

  // One value that cannot stand on its line refuses the whole save.
  const ProfileValue twoLines[] = {{"1", "W", "8"}, {"1", "H", "6\r\n[2]"}};
  EXPECT_TRUE(SaveProfileValues(dir / "new.ini", twoLines));
  EXPECT_FALSE(fs::exists(dir / "new.ini"));
}

}  // namespace
}  // namespace qf
