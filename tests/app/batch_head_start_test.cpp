#include "app/batch_head_start.h"

#include <gtest/gtest.h>

#include <optional>

#include "app/converting_batch_host.h"
#include "codecs/portable_decoders.h"
#include "presets/settings_file.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/picture_fixtures.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// The presets with preset 2 as given, black.
PresetArray WithPreset2(const char* height, const char* width) {
  PresetArray presets;
  presets.setPreset(2, {.heightText = height, .widthText = width, .colorIndex = 1});
  return presets;
}

struct StartCase {
  const char* name;
  std::optional<PresetArray> settings;  // no settings file when empty
  std::vector<std::string> arguments;   // picture names are made absolute in the folder
  bool starts;
};

TEST(BatchHeadStart, StartsOnlyTheBatchThatTheRunWouldConvert) {
  const StartCase cases[] = {
      {"no settings file", std::nullopt, {"-2", "a.jpg", "b.png"}, false},
      {"a preset argument that names no preset", WithPreset2("600", "800"),
       {"-7", "a.jpg"}, false},
      {"a size that is no whole number", WithPreset2("6OO", "800"),
       {"-2", "a.jpg"}, false},
      {"no picture of an accepted extension", WithPreset2("600", "800"),
       {"-2", "notes.txt"}, false},
      {"preset 2, black", WithPreset2("600", "800"),
       {"-2", "a.jpg", "notes.txt", "b.png"}, true},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir folder;
    const fs::path settings = folder / "QF.ini";
    if (c.settings) SavePresets(*c.settings, settings);
    std::vector<std::string> arguments = {c.arguments[0]};
    for (std::size_t i = 1; i < c.arguments.size(); ++i) {
      arguments.push_back((folder / c.arguments[i]).string());
    }

    const auto turns = StartBatchAhead(arguments, settings, OpenWithPortableDecoders);

    // Reading ahead never writes the first-run stub: the run does that.
    EXPECT_EQ(fs::exists(settings), c.settings.has_value());
    if (!c.starts || BatchWorkerCount() <= 1) {
      EXPECT_EQ(turns, nullptr);
      continue;
    }
    ASSERT_NE(turns, nullptr);
    const TurnBatch expected{{arguments[1], arguments[3]}, 600, 800, kBlack};
    EXPECT_TRUE(turns->batch() == expected);
  }
}

class SilentProgress final : public ProgressView {
 public:
  void setBar(int, int, int) override {}
  void showInFront() override {}
  void repaintNow() override {}
  void setStatus(const std::string&) override {}
  void stepBar() override {}
};

// The conversion half with preset 2 at 60 x 80 on white, and no windows.
class HeadlessHost final : public ConvertingBatchHost {
 public:
  explicit HeadlessHost(std::unique_ptr<PictureTurns> headStart)
      : ConvertingBatchHost(
            presets_, OpenWithPortableDecoders, [] { return std::make_unique<SilentProgress>(); },
            std::move(headStart)) {
    presets_.setPreset(2, {.heightText = "60", .widthText = "80", .colorIndex = 0});
  }
  void requestEnd() override {}

 private:
  PresetArray presets_;
};

// The folder after the batch: the pictures and what the batch wrote.
std::map<fs::path, std::string> RunWith(const TempDir& folder,
                                        const std::optional<TurnBatch>& headStartBatch) {
  for (const auto& entry : fs::directory_iterator(folder.path())) fs::remove(entry.path());
  std::vector<std::string> arguments = {"-2"};
  const char* fixtures[] = {"jpeg_baseline_red_over_blue_64x48.jpg", "png_rgba_red_half_alpha.png",
                            "jpeg_progressive_red_over_blue_61x47.jpg", "jpeg_grey.jpg"};
  for (const char* name : fixtures) {
    const std::vector<std::uint8_t> bytes = ReadPictureFixture(name);
    test::WriteBytes(folder / name, std::string(bytes.begin(), bytes.end()));
    arguments.push_back((folder / name).string());
  }
  std::unique_ptr<PictureTurns> headStart;
  if (headStartBatch) {
    TurnBatch batch = *headStartBatch;
    batch.pictures.assign(arguments.begin() + 1, arguments.end());
    headStart = std::make_unique<PictureTurns>(OpenWithPortableDecoders, batch, 2);
  }
  HeadlessHost host(std::move(headStart));
  RunBatch(host, arguments);
  return test::FolderSnapshot(folder.path());
}

TEST(BatchHeadStart, TheRunGoesOnWithAHeadStartForItsBatchAndDropsAnyOther) {
  TempDir folder;
  const auto withoutHeadStart = RunWith(folder, std::nullopt);
  ASSERT_TRUE(withoutHeadStart.contains(folder / "jpeg_grey_60-80.jpg"));

  const struct {
    const char* name;
    TurnBatch batch;  // its pictures are the run's
  } headStarts[] = {
      {"the same batch", {{}, 60, 80, kWhite}},
      {"another box", {{}, 30, 40, kWhite}},
      {"another base colour", {{}, 60, 80, kBlack}},
  };
  for (const auto& headStart : headStarts) {
    SCOPED_TRACE(headStart.name);
    EXPECT_TRUE(RunWith(folder, headStart.batch) == withoutHeadStart);
  }
}

}  // namespace
}  // namespace qf
