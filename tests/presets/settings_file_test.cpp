#include "presets/settings_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "base/app_error.h"
#include "system/files.h"
#include "system/process.h"
#include "system/program_file.h"
#include "system/temporary_name.h"
#include "tests/support/ended_process.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wine.h"

namespace qf {

bool operator==(const Preset& a, const Preset& b) {
  return a.shortcutOn == b.shortcutOn && a.heightText == b.heightText &&
         a.widthText == b.widthText && a.colorIndex == b.colorIndex;
}

void PrintTo(const Preset& p, std::ostream* out) {
  *out << "{" << (p.shortcutOn ? "on" : "off") << ", \"" << p.heightText << "\", \""
       << p.widthText << "\", " << p.colorIndex << "}";
}

namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

const std::string kStub = "Quadrafit\r\nSet up Files\r\n";
const Preset kInitial{false, "0000", "0000", 0};
const Preset kMissing{false, "000", "000", 1};

// The six presets read from `bytes` written as the settings file.
PresetArray LoadFrom(const std::string& bytes) {
  TempDir dir;
  WriteBytes(dir / "QF.ini", bytes);
  PresetArray table;
  EXPECT_TRUE(LoadPresets(table, dir / "QF.ini"));
  return table;
}

TEST(LoadPresetsTest, FirstStartWritesTheStubAndKeepsTheInitialValues) {
  TempDir dir;
  PresetArray table;
  EXPECT_FALSE(LoadPresets(table, dir / "QF.ini"));
  EXPECT_EQ(ReadBytes(dir / "QF.ini"), kStub);
  for (int n = 1; n <= kPresetCount; ++n) EXPECT_EQ(table.preset(n), kInitial) << n;
}

TEST(LoadPresetsTest, FileWithoutTheSectionsReadsEveryPresetAsMissing) {
  std::mt19937 random(3);
  std::string junk(4096, '\0');
  for (char& c : junk) c = static_cast<char>(random());
  for (const std::string& bytes : {kStub, std::string(), std::string("[7]\r\nH=1\r\n"), junk}) {
    PresetArray table = LoadFrom(bytes);
    for (int n = 1; n <= kPresetCount; ++n) EXPECT_EQ(table.preset(n), kMissing) << n;
  }
}

struct ValueCase {
  std::string line;  // the only line of section [2]
  Preset preset;
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << testing::PrintToString(c.line); }

class LoadValueTest : public testing::TestWithParam<ValueCase> {};

TEST_P(LoadValueTest, ReadsThePreset) {
  PresetArray table = LoadFrom(kStub + "[2]\r\n" + GetParam().line + "\r\n");
  EXPECT_EQ(table.preset(2), GetParam().preset) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    Power, LoadValueTest,
    testing::Values(ValueCase{"Power=1", {true, "000", "000", 1}},
                    ValueCase{"power=2", {true, "000", "000", 1}},
                    ValueCase{"POWER=0x1", {true, "000", "000", 1}},
                    ValueCase{"Power= -1 ", {true, "000", "000", 1}},
                    ValueCase{"Power=0", kMissing}, ValueCase{"Power=yes", kMissing},
                    ValueCase{"Power=", kMissing}, ValueCase{"Power=1 a", kMissing}));

INSTANTIATE_TEST_SUITE_P(
    Color, LoadValueTest,
    testing::Values(ValueCase{"Color=0", {false, "000", "000", 0}},
                    ValueCase{"Color=-1", {false, "000", "000", -1}},
                    ValueCase{"Color=5", {false, "000", "000", 1}},
                    ValueCase{"Color=-7", {false, "000", "000", -1}},
                    ValueCase{"Color=black", {false, "000", "000", 1}},
                    ValueCase{"Color=0x0", {false, "000", "000", 0}},
                    ValueCase{"color=$80000000", {false, "000", "000", -1}},
                    ValueCase{"Color=", {false, "000", "000", 1}}));

INSTANTIATE_TEST_SUITE_P(
    Sizes, LoadValueTest,
    testing::Values(ValueCase{"H=", {false, "", "000", 1}},
                    ValueCase{"H= 640 ", {false, "640", "000", 1}},
                    ValueCase{"h=0600", {false, "0600", "000", 1}},
                    ValueCase{"W=\"0800\"", {false, "000", "0800", 1}},
                    ValueCase{"W=12ab", {false, "000", "12ab", 1}}));

TEST(LoadPresetsTest, LongSizeTextIsCut) {
  PresetArray table = LoadFrom("[1]\r\nH=" + std::string(3000, '9') + "\r\n");
  EXPECT_EQ(table.preset(1).heightText, std::string(2047, '9'));
}

// Six presets that differ in every field.
PresetArray SamplePresets() {
  PresetArray table;
  table.setPreset(1, {true, "600", "800", 1});
  table.setPreset(2, {false, "0600", "00800", 0});
  table.setPreset(3, {true, "", "1", -1});
  table.setPreset(4, {false, "4000", "3000", 0});
  table.setPreset(5, {true, "007", "0", 1});
  table.setPreset(6, {false, "65535", "2147483647", -1});
  return table;
}

TEST(SavePresetsTest, SavedPresetsLoadBackExactly) {
  TempDir dir;
  PresetArray first;
  ASSERT_FALSE(LoadPresets(first, dir / "QF.ini"));
  const PresetArray saved = SamplePresets();
  for (int round = 0; round < 3; ++round) SavePresets(saved, dir / "QF.ini");

  PresetArray loaded;
  ASSERT_TRUE(LoadPresets(loaded, dir / "QF.ini"));
  for (int n = 1; n <= kPresetCount; ++n) EXPECT_EQ(loaded.preset(n), saved.preset(n)) << n;
  EXPECT_TRUE(ReadBytes(dir / "QF.ini").starts_with(kStub + "[1]\r\n"));
}

TEST(SavePresetsTest, FirstStartThenOneSaveWritesTheKnownFile) {
  TempDir dir;
  PresetArray table;
  ASSERT_FALSE(LoadPresets(table, dir / "QF.ini"));
  table.setPreset(1, {true, "600", "800", 1});
  SavePresets(table, dir / "QF.ini");

  std::string expected = kStub + "[1]\r\nPower=1\r\nH=600\r\nW=800\r\nColor=1\r\n";
  for (int n = 2; n <= 6; ++n) {
    expected += "[" + std::to_string(n) + "]\r\nPower=0\r\nH=0000\r\nW=0000\r\nColor=0\r\n";
  }
  EXPECT_EQ(ReadBytes(dir / "QF.ini"), expected);
}

TEST(SavePresetsTest, KeepsForeignLinesAndOrder) {
  const std::string before =
      kStub + "; mine\r\n[6]\r\nh=1\r\nPOWER=1\r\nNote=keep me\r\n\r\n[Other]\r\nH=9\r\n"
              "[2]\r\nColor=1\r\n[5]\r\nPower=0\r\nH=5\r\nW=5\r\nColor=1\r\n";
  TempDir dir;
  WriteBytes(dir / "QF.ini", before);
  PresetArray table;
  ASSERT_TRUE(LoadPresets(table, dir / "QF.ini"));
  EXPECT_EQ(table.preset(6), (Preset{true, "1", "000", 1}));
  EXPECT_EQ(table.preset(5), (Preset{false, "5", "5", 1}));
  EXPECT_EQ(table.preset(1), kMissing);

  table.setPreset(6, {false, "66", "67", 0});
  SavePresets(table, dir / "QF.ini");
  // Wine rewrites the whole file on every write and drops its blank lines;
  // Windows, like ours, keeps them.
  const std::string blankLine = test::RunningUnderWine() ? "" : "\r\n";
  EXPECT_EQ(ReadBytes(dir / "QF.ini"),
            kStub +
                "; mine\r\n[6]\r\nh=66\r\nPOWER=0\r\nNote=keep me\r\nW=67\r\nColor=0\r\n" + blankLine +
                "[Other]\r\nH=9\r\n"
                "[2]\r\nColor=1\r\nPower=0\r\nH=000\r\nW=000\r\n"
                "[5]\r\nPower=0\r\nH=5\r\nW=5\r\nColor=1\r\n"
                "[1]\r\nPower=0\r\nH=000\r\nW=000\r\nColor=1\r\n"
                "[3]\r\nPower=0\r\nH=000\r\nW=000\r\nColor=1\r\n"
                "[4]\r\nPower=0\r\nH=000\r\nW=000\r\nColor=1\r\n");
}

TEST(SavePresetsTest, ReadOnlyFileFailsWithThePathAndChangesNothing) {
  TempDir dir;
  const fs::path file = dir / "QF.ini";
  const std::string before = kStub + "[1]\r\nPower=0\r\n";
  WriteBytes(file, before);
  fs::permissions(file, fs::perms(0444));

  try {
    SavePresets(SamplePresets(), file);
    ADD_FAILURE() << "no error";
  } catch (const AppError& error) {
    EXPECT_EQ(error.what(), FullPathText(file) + " に書き込めません");
  }
  EXPECT_EQ(ReadBytes(file), before);
  EXPECT_EQ(fs::directory_iterator(dir.path())->path(), file);  // nothing left beside it
}

TEST(SavePresetsTest, AValueThatCannotBeStoredFailsTheWholeSave) {
  TempDir dir;
  WriteBytes(dir / "QF.ini", kStub);
  PresetArray table = SamplePresets();
  // A line break cannot be stored as one value, so preset 3's height fails.
  table.setPreset(3, {true, "6\r\n[1]", "1", 0});
  EXPECT_THROW(SavePresets(table, dir / "QF.ini"), AppError);
  EXPECT_EQ(ReadBytes(dir / "QF.ini"), kStub);
  EXPECT_EQ(test::NamesIn(dir.path()), std::set<std::string>{"QF.ini"});
}

// Fails the call numbered `failAt` (from 1) instead of making it, and calls
// `afterEach` after every call it makes: what the disk holds then is what a
// crash right after that call would leave.
class FaultInjectingCalls : public SystemCalls {
 public:
  static constexpr int kInjectedError = 5;  // EIO; ERROR_ACCESS_DENIED on Windows

  int failAt = 0;
  std::function<void(std::string_view)> afterEach;
  std::vector<std::string> made;  // the names of the calls, failed ones too

  int make(std::string_view name, const std::function<int()>& call) override {
    made.emplace_back(name);
    if (int(made.size()) == failAt) return kInjectedError;
    const int result = call();
    if (afterEach) afterEach(name);
    return result;
  }
};

// A settings file as an earlier save left it, and the six presets all
// changed since.
class InterruptedSaveTest : public testing::Test {
 protected:
  void SetUp() override {
    PresetArray before;
    ASSERT_FALSE(LoadPresets(before, file));
    SavePresets(before, file);
    oldBytes = ReadBytes(file);
    // A save made without faults, for its calls and the bytes it leaves.
    ASSERT_FALSE(SaveProfileValues(file, values, calls));
    newBytes = ReadBytes(file);
    ASSERT_NE(newBytes, oldBytes);
    WriteBytes(file, oldBytes);
  }

  TempDir dir;
  const fs::path file = dir / "QF.ini";
  const std::vector<ProfileValue> values = PresetValues(SamplePresets());
  FaultInjectingCalls calls;
  std::string oldBytes, newBytes;
};

TEST_F(InterruptedSaveTest, ACrashAfterAnyCallLeavesTheOldOrTheNewFile) {
  std::vector<bool> isNew;
  FaultInjectingCalls watching;
  watching.afterEach = [&](std::string_view name) {
    const std::string bytes = ReadBytes(file);
    EXPECT_TRUE(bytes == oldBytes || bytes == newBytes) << "after " << name;
    isNew.push_back(bytes == newBytes);
  };
  ASSERT_FALSE(SaveProfileValues(file, values, watching));
  EXPECT_EQ(watching.made, calls.made);
  // Old until one call replaces the file, new from then on.
  EXPECT_TRUE(std::is_sorted(isNew.begin(), isNew.end()));
  EXPECT_TRUE(isNew.back());
}

TEST_F(InterruptedSaveTest, AFailureAtAnyCallIsReportedAndLeavesTheOldFile) {
  for (int n = 1; n <= int(calls.made.size()); ++n) {
    SCOPED_TRACE(testing::Message() << "call " << n << ", " << calls.made[n - 1]);
    FaultInjectingCalls failing;
    failing.failAt = n;
    const std::error_code error = SaveProfileValues(file, values, failing);
    // A few calls only help (an owner change, a flush); the save goes on
    // without them.
    EXPECT_EQ(ReadBytes(file), error ? oldBytes : newBytes);
    EXPECT_EQ(test::NamesIn(dir.path()), std::set<std::string>{"QF.ini"});
    WriteBytes(file, oldBytes);
  }
}

TEST(LoadPresetsTest, StubThatCannotBeWrittenRaisesAndKeepsTheTable) {
  TempDir dir;
  fs::create_directory(dir / "QF.ini");
  for (const fs::path& file : {dir / "QF.ini", dir / "gone" / "QF.ini"}) {
    PresetArray table;
    table.setPreset(4, {true, "1", "2", 1});
    try {
      LoadPresets(table, file);
      ADD_FAILURE() << "no error for " << file;
    } catch (const AppError& error) {
      EXPECT_TRUE(std::string(error.what()).starts_with("設定ファイル " + FullPathText(file) + " を作成できません。"))
          << error.what();
    }
    EXPECT_EQ(table.preset(4), (Preset{true, "1", "2", 1}));
    EXPECT_EQ(table.preset(1), kInitial);
  }
  EXPECT_TRUE(fs::is_directory(dir / "QF.ini"));
  EXPECT_FALSE(fs::exists(dir / "gone"));
}

TEST(LoadPresetsTest, RemovesTheTemporaryOfASaveWhoseProcessDied) {
  TempDir dir;
  const fs::path file = dir / "QF.ini";
  WriteBytes(file, kStub);
  const fs::path stale = TemporaryPath(file, test::EndedProcessId(), 0);
  const fs::path live = TemporaryPath(file, CurrentProcessId(), 0);
  WriteBytes(stale, kStub + "[1]\r\nPower=1\r\n");
  WriteBytes(live, kStub + "[1]\r\n");
  PresetArray table;
  EXPECT_TRUE(LoadPresets(table, file));
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_EQ(ReadBytes(live), kStub + "[1]\r\n");
}

TEST(SettingsFilePathTest, IsBesideTheProgramWhateverTheCurrentFolder) {
  TempDir dir;
  const fs::path before = fs::current_path();
  fs::current_path(dir.path());
  const fs::path settings = SettingsFilePath();
  fs::current_path(before);

  EXPECT_TRUE(settings.is_absolute());
  EXPECT_EQ(settings.filename(), "QF.ini");
  EXPECT_EQ(settings.parent_path(), ProgramFilePath().parent_path());
  EXPECT_EQ(ProgramFilePath().stem(), "test_presets");
}

}  // namespace
}  // namespace qf
