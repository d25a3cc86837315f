#include "system/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <functional>
#include <set>
#include <string>

#include "tests/support/folder_snapshot.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;
using test::NamesIn;
using test::WriteBytes;

mode_t ModeOf(const fs::path& file) {
  struct stat info {};
  ::stat(file.c_str(), &info);
  return info.st_mode & 07777;
}

TEST(ReplaceFileContentsTest, CreatesAMissingFile) {
  TempDir dir;
  EXPECT_FALSE(ReplaceFileContents(dir / "QF.ini", "abc\r\n"));
  EXPECT_EQ(ReadBytes(dir / "QF.ini"), "abc\r\n");
  EXPECT_EQ(NamesIn(dir.path()), std::set<std::string>{"QF.ini"});
}

TEST(ReplaceFileContentsTest, ReplacesTheContentAndKeepsThePermissions) {
  TempDir dir;
  WriteBytes(dir / "QF.ini", "a much longer old content\r\n");
  fs::permissions(dir / "QF.ini", fs::perms(0640));
  EXPECT_FALSE(ReplaceFileContents(dir / "QF.ini", "new"));
  EXPECT_EQ(ReadBytes(dir / "QF.ini"), "new");
  EXPECT_EQ(ModeOf(dir / "QF.ini"), 0640u);
  EXPECT_EQ(NamesIn(dir.path()), std::set<std::string>{"QF.ini"});
}

TEST(ReplaceFileContentsTest, WritesThroughALinkAndKeepsTheLink) {
  TempDir dir;
  fs::create_directory(dir / "real");
  WriteBytes(dir / "real" / "QF.ini", "old");
  fs::create_symlink("real/QF.ini", dir / "QF.ini");
  EXPECT_FALSE(ReplaceFileContents(dir / "QF.ini", "new"));
  EXPECT_TRUE(fs::is_symlink(dir / "QF.ini"));
  EXPECT_EQ(ReadBytes(dir / "real" / "QF.ini"), "new");
}

struct Refusal {
  const char* name;
  std::function<void(const TempDir&)> prepare;
  std::errc error;
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class RefusedReplaceTest : public testing::TestWithParam<Refusal> {};

// Each refusal leaves the folder exactly as it was.
TEST_P(RefusedReplaceTest, LeavesEverythingAsItWas) {
  TempDir dir;
  WriteBytes(dir / "other.txt", "keep");
  GetParam().prepare(dir);
  const auto namesBefore = NamesIn(dir.path());
  const std::string bytesBefore =
      fs::is_regular_file(dir / "QF.ini") ? ReadBytes(dir / "QF.ini") : "";

  std::error_code error = ReplaceFileContents(dir / "QF.ini", "new content");

  EXPECT_EQ(error, GetParam().error) << error.message();
  EXPECT_EQ(NamesIn(dir.path()), namesBefore);
  if (fs::is_regular_file(dir / "QF.ini")) {
    EXPECT_EQ(ReadBytes(dir / "QF.ini"), bytesBefore);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedReplaceTest,
    testing::Values(
        Refusal{"ReadOnlyFile",
                [](const TempDir& dir) {
                  WriteBytes(dir / "QF.ini", "old\r\n");
                  fs::permissions(dir / "QF.ini", fs::perms(0444));
                },
                std::errc::permission_denied},
        Refusal{"ReadOnlyFolder",
                [](const TempDir& dir) {
                  WriteBytes(dir / "QF.ini", "old\r\n");
                  fs::permissions(dir.path(), fs::perms(0555));
                },
                std::errc::permission_denied},
        Refusal{"ReadOnlyFolderNoFile",
                [](const TempDir& dir) { fs::permissions(dir.path(), fs::perms(0555)); },
                std::errc::permission_denied},
        Refusal{"FolderAtThePath",
                [](const TempDir& dir) { fs::create_directory(dir / "QF.ini"); },
                std::errc::is_a_directory},
        Refusal{"PipeAtThePath",
                [](const TempDir& dir) { ::mkfifo((dir / "QF.ini").c_str(), 0666); },
                std::errc::invalid_argument},
        Refusal{"LinkToADevice",
                [](const TempDir& dir) { fs::create_symlink("/dev/null", dir / "QF.ini"); },
                std::errc::invalid_argument}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReplaceFileContentsTest, MissingFolderFails) {
  TempDir dir;
  EXPECT_EQ(ReplaceFileContents(dir / "gone" / "QF.ini", "x"),
            std::errc::no_such_file_or_directory);
}

// Lowers the largest file size this process may write, as a full disk
// would, for as long as it lives.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit saved_{};
  sighandler_t oldHandler_;
};

TEST(ReplaceFileContentsTest, AWriteCutShortKeepsTheOldFile) {
  TempDir dir;
  const std::string old = "Quadrafit\r\nSet up Files\r\n[1]\r\nPower=1\r\n";
  WriteBytes(dir / "QF.ini", old);
  std::error_code error;
  {
    FileSizeLimit limit(16);
    error = ReplaceFileContents(dir / "QF.ini", std::string(4096, 'x'));
  }
  EXPECT_EQ(error, std::errc::file_too_large);
  EXPECT_EQ(ReadBytes(dir / "QF.ini"), old);
  EXPECT_EQ(NamesIn(dir.path()), std::set<std::string>{"QF.ini"});
}

}  // namespace
}  // namespace qf
