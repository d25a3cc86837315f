#include "formats/profile_document.h"

#include <gtest/gtest.h>

#include <string>


namespace qf {
namespace {


struct ReadCase {
  const char* name;
  std::string file;
  std::string section;
  std::string key;
  std::optional<std::string> value;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ProfileReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ProfileReadTest, FindsTheValue) {
  const ReadCase& c = GetParam();
  EXPECT_EQ(ProfileDocument::Parse(c.file).value(c.section, c.key), c.value);
}

const std::optional<std::string> kMissing;

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileReadTest,
    testing::Values(
        ReadCase{"Plain", "[1]\r\nH=600\r\n", "1", "H", "600"},
        ReadCase{"KeyCase", "[1]\r\nPOWER=1\r\n", "1", "power", "1"},
        ReadCase{"SectionCase", "[Abc]\r\nk=v\r\n", "aBC", "K", "v"},
        ReadCase{"BlanksAroundValue", "[1]\r\nH= \t640 \t\r\n", "1", "H", "640"},
        ReadCase{"BlanksAroundNames", "  [ 1 ]  \r\n  H  =6\r\n", "1", "H", "6"},
        ReadCase{"BlanksInsideKept", "[1]\r\nH=6 4 0\r\n", "1", "H", "6 4 0"},
        ReadCase{"DoubleQuotes", "[1]\r\nH=\" 640 \"\r\n", "1", "H", " 640 "},
        ReadCase{"SingleQuotes", "[1]\r\nH='640'\r\n", "1", "H", "640"},
        ReadCase{"OnlyOnePairOfQuotes", "[1]\r\nH=\"\"x\"\"\r\n", "1", "H", "\"x\""},
        ReadCase{"UnmatchedQuotes", "[1]\r\nH=\"640'\r\n", "1", "H", "\"640'"},
        ReadCase{"LoneQuote", "[1]\r\nH=\"\r\n", "1", "H", "\""},
        ReadCase{"EmptyValue", "[1]\r\nH=\r\n", "1", "H", ""},
        ReadCase{"EmptyQuotes", "[1]\r\nH=''\r\n", "1", "H", ""},
        ReadCase{"EqualsInValue", "[1]\r\nH=a=b\r\n", "1", "H", "a=b"},
        ReadCase{"FirstKeyWins", "[1]\r\nH=1\r\nh=2\r\n", "1", "H", "1"},
        ReadCase{"FirstSectionWins", "[1]\r\nW=1\r\n[1]\r\nH=2\r\n", "1", "H", kMissing},
        ReadCase{"MissingKey", "[1]\r\nW=1\r\n", "1", "H", kMissing},
        ReadCase{"KeyOfAnotherSection", "[1]\r\nW=1\r\n[2]\r\nH=2\r\n", "1", "H", kMissing},
        ReadCase{"MissingSection", "[2]\r\nH=1\r\n", "1", "H", kMissing},
        ReadCase{"KeyBeforeAnySection", "H=1\r\n[1]\r\n", "1", "H", kMissing},
        ReadCase{"KeyWithoutEquals", "[1]\r\nH\r\n", "1", "H", kMissing},
        ReadCase{"HeaderWithoutBracket", "[1]\r\n[2\r\nH=5\r\n", "1", "H", "5"},
        ReadCase{"StubLinesIgnored", "Quadrafit\r\nSet up Files\r\n", "1", "H", kMissing},
        ReadCase{"LfLineEnds", "a\n[1]\nH=600\nW=800\n", "1", "W", "800"},
        ReadCase{"CrLineEnds", "[1]\rH=600\rW=800", "1", "W", "800"},
        ReadCase{"NoFinalLineEnd", "[1]\r\nH=600", "1", "H", "600"},
        ReadCase{"ByteOrderMark", "\xEF\xBB\xBF[1]\r\nH=600\r\n", "1", "H", "600"},
        ReadCase{"CutAtNul", std::string("[1]\r\nH=6\0" "00\r\n", 11), "1", "H", "6"},
        ReadCase{"Utf8Value", "[1]\r\nH=\xE7\x99\xBD\r\n", "1", "H", "\xE7\x99\xBD"},
        ReadCase{"StrayBytesAround", "\xFF\xFE\x80\r\n[1]\r\nH=\x80\xC3\r\n", "1", "H",
                 "\x80\xC3"}),
    [](const auto& info) { return std::string(info.param.name); });

struct CutCase {
  const char* name;
  std::string character;  // repeated to make a value longer than the cut
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class ProfileCutTest : public testing::TestWithParam<CutCase> {};

TEST_P(ProfileCutTest, KeepsTheFirst2047Characters) {
  std::string value;
  for (int i = 0; i < 3000; ++i) value += GetParam().character;
  auto read = ProfileDocument::Parse("[1]\r\nH=" + value + "\r\n").value("1", "H");
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, value.substr(0, 2047 * GetParam().character.size()));
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileCutTest,
                         testing::Values(CutCase{"Ascii", "7"}, CutCase{"TwoBytes", "\xC3\xA9"},
                                         CutCase{"ThreeBytes", "\xE9\xBB\x92"},
                                         CutCase{"FourBytes", "\xF0\x9F\x93\xB7"},
                                         CutCase{"StrayBytes", "\x80"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileCutTest, ExactlyTheLimitIsNotCut) {
  const std::string value(2047, 'x');
  EXPECT_EQ(ProfileDocument::Parse("[1]\r\nH=" + value).value("1", "H"), value);
}

TEST(ProfileCutTest, QuotesGoBeforeTheCut) {
  const std::string inner(3000, 'x');
  EXPECT_EQ(ProfileDocument::Parse("[1]\r\nH=\"" + inner + "\"").value("1", "H"),
            inner.substr(0, 2047));
}

struct WriteCase {
  const char* name;
  std::string before;
  std::string section;
  std::string key;
  std::string value;
  std::string after;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class ProfileWriteTest : public testing::TestWithParam<WriteCase> {};

TEST_P(ProfileWriteTest, ChangesOnlyWhatItMust) {
  const WriteCase& c = GetParam();
  auto document = ProfileDocument::Parse(c.before);
  ASSERT_TRUE(document.set(c.section, c.key, c.value));
  EXPECT_EQ(document.bytes(), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileWriteTest,
    testing::Values(
        WriteCase{"EmptyFile", "", "1", "Power", "1", "[1]\r\nPower=1\r\n"},
        WriteCase{"AfterStub", "Quadrafit\r\nSet up Files\r\n", "1", "Power", "1",
                  "Quadrafit\r\nSet up Files\r\n[1]\r\nPower=1\r\n"},
        WriteCase{"UpdateInPlace", "[1]\r\nPower=0\r\nH=1\r\n", "1", "Power", "1",
                  "[1]\r\nPower=1\r\nH=1\r\n"},
        WriteCase{"UpdateKeepsKeySpelling", "[1]\r\n  power = 0  \r\n", "1", "Power", "1",
                  "[1]\r\npower=1\r\n"},
        WriteCase{"UpdateFirstOfTwin", "[1]\r\nH=1\r\nH=2\r\n", "1", "H", "3",
                  "[1]\r\nH=3\r\nH=2\r\n"},
        WriteCase{"AppendToSection", "[1]\r\nPower=1\r\n[2]\r\nH=2\r\n", "1", "H", "600",
                  "[1]\r\nPower=1\r\nH=600\r\n[2]\r\nH=2\r\n"},
        WriteCase{"AppendBeforeTrailingBlanks", "[1]\r\nPower=1\r\n\r\n  \r\n[2]\r\n", "1", "H",
                  "6", "[1]\r\nPower=1\r\nH=6\r\n\r\n  \r\n[2]\r\n"},
        WriteCase{"AppendToEmptySection", "[1]\r\n\r\n[2]\r\n", "1", "H", "6",
                  "[1]\r\nH=6\r\n\r\n[2]\r\n"},
        WriteCase{"AppendToLastSection", "[1]\r\nPower=1\r\n\r\n", "1", "H", "6",
                  "[1]\r\nPower=1\r\nH=6\r\n\r\n"},
        WriteCase{"NewSectionAtEnd", "x\r\n[2]\r\nH=2\r\n\r\n", "1", "H", "6",
                  "x\r\n[2]\r\nH=2\r\n\r\n[1]\r\nH=6\r\n"},
        WriteCase{"EmptyValue", "[1]\r\nH=600\r\n", "1", "H", "", "[1]\r\nH=\r\n"},
        WriteCase{"OtherLinesKept", "; note\r\n[9]\r\nX = y \r\n\r\n[1]\r\n;c\r\nW=8\r\n", "1",
                  "W", "800", "; note\r\n[9]\r\nX = y \r\n\r\n[1]\r\n;c\r\nW=800\r\n"},
        WriteCase{"LineEndsBecomeCrLf", "a\n[1]\rW=8", "1", "H", "6",
                  "a\r\n[1]\r\nW=8\r\nH=6\r\n"},
        WriteCase{"ByteOrderMarkKept", "\xEF\xBB\xBF[1]\r\n", "1", "H", "6",
                  "\xEF\xBB\xBF[1]\r\nH=6\r\n"},
        WriteCase{"JunkKept", std::string("\x01\0\xFF\r\n", 5), "1", "H", "6",
                  std::string("\x01\0\xFF\r\n[1]\r\nH=6\r\n", 15)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileWriteTest, RefusesWhatWouldNotReadBackAsWritten) {
  const std::string before = "[1]\r\nH=1\r\n";
  const struct {
    std::string section, key, value;
  } refused[] = {{"1", "H", "6\r\n[2]"}, {"1", "H", "6\n"},  {"1", "H", std::string("6\0", 2)},
                 {"1\n", "H", "6"},      {"", "H", "6"},     {" 1", "H", "6"},
                 {"1", "H=W", "6"},      {"1", "[H]", "6"},  {"1", "", "6"},
                 {"1", "H ", "6"}};
  for (const auto& r : refused) {
    auto document = ProfileDocument::Parse(before);
    EXPECT_FALSE(document.set(r.section, r.key, r.value)) << r.section << "/" << r.key;
    EXPECT_EQ(document.bytes(), before);
  }
}

TEST(ProfileDocumentTest, WrittenValuesReadBack) {
  auto document = ProfileDocument::Parse("");
  for (std::string value : {"0600", "", "-1", "\xE7\x99\xBD", "a=b"}) {
    ASSERT_TRUE(document.set("3", "W", value));
    EXPECT_EQ(ProfileDocument::Parse(document.bytes()).value("3", "W"), value);
  }
}

}  // namespace
}  // namespace qf
