#include <gtest/gtest.h>
#include <sys/stat.h>

#include "system/profile_file.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

using test::TempDir;

TEST(ProfileFilePosixTest, PipeInTheFilesPlaceIsRefusedWithoutWaiting) {
  TempDir dir;
  std::error_code error;
  ASSERT_EQ(::mkfifo((dir / "pipe.ini").c_str(), 0666), 0);
  LoadProfileFile(dir / "pipe.ini", error);
  EXPECT_EQ(error, std::errc::invalid_argument);
}

}  // namespace
}  // namespace qf
