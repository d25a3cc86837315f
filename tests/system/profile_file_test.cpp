#include "system/profile_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>

#include "tests/support/temp_dir.h"

namespace qf {
namespace {

using test::TempDir;
using test::WriteBytes;

TEST(ProfileDocumentTest, LoadTellsAMissingFileFromAnUnreadableOne) {
  TempDir dir;
  std::error_code error;
  EXPECT_EQ(LoadProfileFile(dir / "none.ini", error).bytes(), "");
  EXPECT_FALSE(error);
  LoadProfileFile(dir.path(), error);
  EXPECT_TRUE(error);
}

// Loads the file and finds a key, within a time far above the normal case.
void ExpectQuickLoad(const std::string& bytes) {
  TempDir dir;
  WriteBytes(dir / "QF.ini", bytes);
  const auto start = std::chrono::steady_clock::now();
  std::error_code error;
  const auto document = LoadProfileFile(dir / "QF.ini", error);
  for (int n = 1; n <= 6; ++n) {
    for (const char* key : {"power", "H", "W", "Color"}) (void)document.value(std::to_string(n), key);
  }
  EXPECT_FALSE(error);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

TEST(HostileProfileTest, RandomBinaryLoadsQuickly) {
  std::mt19937 random(7);
  std::string bytes(1 << 20, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  ExpectQuickLoad(bytes);
}

TEST(HostileProfileTest, OneMegabyteLineLoadsQuickly) {
  ExpectQuickLoad("[1]\r\nH=" + std::string(1 << 20, '7') + "\r\n");
}

TEST(HostileProfileTest, ThousandsOfSectionsLoadQuickly) {
  std::string bytes;
  for (int i = 0; i < 5000; ++i) {
    bytes += "[s" + std::to_string(i) + "]\r\nPower=1\r\nH=600\r\nW=800\r\nColor=1\r\n";
  }
  ExpectQuickLoad(bytes);
}

TEST(HostileProfileTest, OversizedFileReadsAsUnreadable) {
  TempDir dir;
  WriteBytes(dir / "QF.ini", "[1]\r\nH=6\r\n" + std::string(ProfileDocument::kMaxFileBytes, ';'));
  std::error_code error;
  EXPECT_EQ(LoadProfileFile(dir / "QF.ini", error).value("1", "H"), std::nullopt);
  EXPECT_EQ(error, std::errc::file_too_large);
}

}  // namespace
}  // namespace qf
