#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "base/app_error.h"
#include "codecs/qt/qt_picture_opener.h"
#include "conversion/picture_converter.h"
#include "tests/codecs/qt/quiet_qt_messages.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

namespace fs = std::filesystem;

// Every input that once crashed, hung or misbehaved, replayed through the
// whole conversion into a small box. The bounds are generous: they tell a
// hang or a runaway allocation from a slow machine; the real figures come
// from the benchmark.
constexpr auto kTimeBound = std::chrono::seconds(5);
constexpr long kMemoryGrowthBoundKb = 300 * 1024;

long PeakMemoryKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

std::vector<fs::path> Crashers() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(QF_CRASHERS_DIR)) {
    if (entry.is_regular_file() && entry.path().extension() != ".py") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(Crashers, EndRefusedOrConvertedWithinBounds) {
  const std::vector<fs::path> files = Crashers();
  ASSERT_FALSE(files.empty());
  QuietQtMessages quiet;
  PictureConverter converter(OpenPictureWithQt);
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    test::TempDir dir;
    const fs::path copy = dir / file.filename();
    fs::copy_file(file, copy);
    const long peakBefore = PeakMemoryKb();
    const auto start = std::chrono::steady_clock::now();
    try {
      converter.convert(copy.string(), 48, 64, kWhite);
      EXPECT_TRUE(fs::exists(dir / (copy.stem().string() + "_48-64.jpg")));
    } catch (const AppError&) {
      // Refused with a message: as good an end as a picture.
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, kTimeBound);
    EXPECT_LT(PeakMemoryKb() - peakBefore, kMemoryGrowthBoundKb);
  }
}

}  // namespace
}  // namespace qf
