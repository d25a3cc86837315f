#include "app/batch_run.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "base/app_error.h"
#include "tests/support/system_path.h"

namespace qf {
namespace {

// Records everything the batch run does to the progress window and the
// settings window, one line per action.
struct Log {
  std::vector<std::string> lines;
  bool progressAlive = false;
  void add(std::string line) { lines.push_back(std::move(line)); }
};

class FakeProgress final : public ProgressView {
 public:
  explicit FakeProgress(Log& log) : log_(log) { log_.progressAlive = true; }
  ~FakeProgress() override {
    log_.progressAlive = false;
    log_.add("release");
  }
  void setBar(int maximum, int position, int step) override {
    log_.add("bar " + std::to_string(maximum) + " " + std::to_string(position) + " " +
             std::to_string(step));
  }
  void showInFront() override { log_.add("show"); }
  void repaintNow() override { log_.add("repaint"); }
  void setStatus(const std::string& text) override { log_.add("status " + text); }
  void stepBar() override { log_.add("step"); }

 private:
  Log& log_;
};

class FakeHost final : public BatchHost {
 public:
  PresetArray presetArray;
  Log log;
  std::string failOn;  // convertTurn throws for this path

  const PresetTable& presets() const override { return presetArray; }
  // "start <height>x<width> <colour> <pictures>..."
  void startBatch(const TurnBatch& batch, ProgressView&) override {
    char colour[16];
    std::snprintf(colour, sizeof colour, "%06X", batch.baseColour);
    std::string line = "start " + std::to_string(batch.boxHeight) + "x" +
                       std::to_string(batch.boxWidth) + " " + colour;
    for (const auto& picture : batch.pictures) line += " " + picture;
    log.add(line);
  }
  void convertTurn(const std::string& picture) override {
    log.add("convert " + picture);
    if (picture == failOn) throw AppError("cannot read " + picture);
  }
  void endBatch() override { log.add("stop"); }
  std::unique_ptr<ProgressView> createProgress() override {
    log.add("create");
    return std::make_unique<FakeProgress>(log);
  }
  void requestEnd() override { log.add("end"); }

  std::vector<std::string> only(const std::string& prefix) const {
    std::vector<std::string> picked;
    for (const auto& line : log.lines) {
      if (line.rfind(prefix, 0) == 0) picked.push_back(line);
    }
    return picked;
  }
};

Preset SizedPreset(const char* height, const char* width, int colorIndex = 0) {
  Preset preset;
  preset.heightText = height;
  preset.widthText = width;
  preset.colorIndex = colorIndex;
  return preset;
}

std::string MessageOf(FakeHost& host, const std::vector<std::string>& arguments) {
  try {
    RunBatch(host, arguments);
  } catch (const AppError& error) {
    return error.what();
  }
  return "(no error)";
}

TEST(BatchRun, StepsTextsAndBarInOrder) {
  FakeHost host;
  host.presetArray.setPreset(2, SizedPreset("600", "800"));
  const std::string picture = test::SystemPath("/p/a.png");
  RunBatch(host, {"-2", picture, test::SystemPath("/p/notes.txt")});

  const std::vector<std::string> expected = {
      "create", "bar 3 0 1", "show", "repaint",
      "status 2 個の画像を変換中・・・", "step", "repaint",
      "start 600x800 FFFFFF " + picture,
      "status 処理中:a.png", "step", "repaint", "convert " + picture,
      "status 処理中:notes.txt", "step", "repaint", "stop",
      "status 終了 処理中...", "step", "repaint",
      "release", "end"};
  EXPECT_EQ(host.log.lines, expected);
}

TEST(BatchRun, OnlyThePresetArgumentConvertsNothing) {
  FakeHost host;
  host.presetArray.setPreset(1, SizedPreset("100", "200"));
  RunBatch(host, {"-1"});
  const std::vector<std::string> expected = {
      "create", "bar 1 0 1", "show", "repaint", "status 0 個の画像を変換中・・・", "step",
      "repaint", "start 100x200 FFFFFF", "stop", "status 終了 処理中...", "step", "repaint", "release", "end"};
  EXPECT_EQ(host.log.lines, expected);
}

TEST(BatchRun, LastCharacterOfTheFirstArgumentNamesThePreset) {
  for (const char* presetArgument : {"-3", "3", "x3", "abc3", "/pictures/photo3"}) {
    SCOPED_TRACE(presetArgument);
    FakeHost host;
    host.presetArray.setPreset(3, SizedPreset("30", "40"));
    RunBatch(host, {presetArgument, "/p/a.gif"});
    EXPECT_EQ(host.only("start"), std::vector<std::string>{"start 30x40 FFFFFF /p/a.gif"});
    EXPECT_EQ(host.only("convert"), std::vector<std::string>{"convert /p/a.gif"});
  }
}

TEST(BatchRun, FirstArgumentIsNeverTakenForAPicture) {
  FakeHost host;
  host.presetArray.setPreset(1, SizedPreset("10", "10"));
  // Pictures dropped on the program: the first path's last character is
  // read as the preset number.
  EXPECT_EQ(MessageOf(host, {"/p/a.png", "/p/b.png"}), "''g'' は整数ではありません");
  EXPECT_TRUE(host.only("convert").empty());

  FakeHost byDigit;
  byDigit.presetArray.setPreset(1, SizedPreset("10", "10"));
  RunBatch(byDigit, {"/p/scan1", "/p/b.png"});
  EXPECT_EQ(byDigit.only("start"), std::vector<std::string>{"start 10x10 FFFFFF /p/b.png"});
  EXPECT_EQ(byDigit.only("convert"), std::vector<std::string>{"convert /p/b.png"});
}

TEST(BatchRun, BadPresetArgumentOrSizeTextFailsBeforeAnyConversion) {
  struct Case {
    std::vector<std::string> arguments;
    const char* height;
    const char* width;
    const char* message;
  };
  const Case cases[] = {
      {{"-x", "/p/a.png"}, "10", "10", "''x'' は整数ではありません"},
      {{"", "/p/a.png"}, "10", "10", "'''' は整数ではありません"},
      {{"-あ", "/p/a.png"}, "10", "10", "''あ'' は整数ではありません"},
      {{"-0", "/p/a.png"}, "10", "10", "''0'' はプリセットの番号 (1 から 6) ではありません"},
      {{"-7", "/p/a.png"}, "10", "10", "''7'' はプリセットの番号 (1 から 6) ではありません"},
      {{"-8", "/p/a.png"}, "10", "10", "''8'' はプリセットの番号 (1 から 6) ではありません"},
      {{"-9", "/p/a.png"}, "10", "10", "''9'' はプリセットの番号 (1 から 6) ではありません"},
      {{"-4", "/p/a.png"}, "6OO", "800", "''6OO'' は整数ではありません"},
      {{"-4", "/p/a.png"}, "600", "", "'''' は整数ではありません"},
      {{"-4"}, "600", "8OO", "''8OO'' は整数ではありません"},  // N = 1 still reads the sizes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    FakeHost host;
    for (int n = 1; n <= kPresetCount; ++n) host.presetArray.setPreset(n, SizedPreset(c.height, c.width));
    EXPECT_EQ(MessageOf(host, c.arguments), c.message);
    EXPECT_TRUE(host.only("convert").empty());
    EXPECT_TRUE(host.only("end").empty());
    EXPECT_FALSE(host.log.progressAlive);
    EXPECT_EQ(host.log.lines.back(), "release");
  }
}

TEST(BatchRun, ConvertsAcceptedExtensionsInOrderAndTwiceWhenGivenTwice) {
  FakeHost host;
  host.presetArray.setPreset(5, SizedPreset("1", "2"));
  RunBatch(host, {"-5", "/p/b.JPG", "/p/c.Jpg", "/p/d.jpeg.bak", "/p.x/e", "/p/a.tif",
                  "/p/b.JPG"});
  const std::vector<std::string> expected = {
      "convert /p/b.JPG", "convert /p/a.tif", "convert /p/b.JPG"};
  EXPECT_EQ(host.only("convert"), expected);
  EXPECT_EQ(host.only("start"), std::vector<std::string>{"start 1x2 FFFFFF /p/b.JPG /p/a.tif /p/b.JPG"});
  // Skipped arguments are counted and still step the bar.
  EXPECT_EQ(host.only("status 6 "), std::vector<std::string>{"status 6 個の画像を変換中・・・"});
  EXPECT_EQ(host.only("step").size(), 8u);
}

TEST(BatchRun, BaseColourIsWhiteOnlyForIndexZero) {
  for (const auto& [index, colour] :
       std::vector<std::pair<int, std::string>>{{0, "FFFFFF"}, {1, "000000"}, {-1, "000000"}}) {
    FakeHost host;
    host.presetArray.setPreset(6, SizedPreset("5", "5", index));
    RunBatch(host, {"-6", "/p/a.bmp"});
    EXPECT_EQ(host.only("start"), std::vector<std::string>{"start 5x5 " + colour + " /p/a.bmp"})
        << index;
  }
}

TEST(BatchRun, SizeTextsFollowTheWholeNumberRule) {
  FakeHost host;
  host.presetArray.setPreset(1, SizedPreset("  0600", "$320"));
  RunBatch(host, {"-1"});
  EXPECT_EQ(host.only("start"), std::vector<std::string>{"start 600x800 FFFFFF"});
}

TEST(BatchRun, FailureAtTheSecondOfThreeStopsAndReleasesTheWindow) {
  FakeHost host;
  host.presetArray.setPreset(2, SizedPreset("600", "800"));
  host.failOn = "/p/b.png";
  EXPECT_EQ(MessageOf(host, {"-2", "/p/a.png", "/p/b.png", "/p/c.png"}), "cannot read /p/b.png");
  const std::vector<std::string> expected = {"convert /p/a.png", "convert /p/b.png"};
  EXPECT_EQ(host.only("convert"), expected);
  EXPECT_TRUE(host.only("status 処理中:c.png").empty());
  EXPECT_TRUE(host.only("status 終了").empty());
  EXPECT_TRUE(host.only("end").empty());
  EXPECT_FALSE(host.log.progressAlive);
  // Work started ahead ends before the window goes.
  const std::vector<std::string> last(host.log.lines.end() - 2, host.log.lines.end());
  EXPECT_EQ(last, (std::vector<std::string>{"stop", "release"}));
}

}  // namespace
}  // namespace qf
