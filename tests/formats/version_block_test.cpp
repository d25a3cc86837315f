#include <gtest/gtest.h>

#include <cstring>

#include "base/app_error.h"
#include "base/utf16.h"
#include "formats/version_block.h"
#include "formats/version_query.h"

namespace qf {
namespace {

std::uint32_t Get32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | std::uint32_t{bytes[at + 3]} << 24;
}

std::u16string Text(std::span<const std::uint8_t> block, const std::string& subBlock) {
  return VersionText(FindVersionValue(block, subBlock));
}

const std::vector<std::uint8_t> kProgramBlock =
    BuildVersionBlock(ProgramVersionContent(0x0411, 0x03A4, "1.1.0.189"));

TEST(VersionBlock, KeepsTheWindowsLayout) {
  const auto& block = kProgramBlock;
  EXPECT_EQ(block[0] | block[1] << 8, block.size()) << "root length covers the block";
  EXPECT_EQ(block[2] | block[3] << 8, 52) << "VS_FIXEDFILEINFO is the root's value";
  const char16_t key[] = u"VS_VERSION_INFO";
  for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(block[6 + 2 * i] | block[7 + 2 * i] << 8, key[i]);
  // Key ends at 38; the value starts on the next 32-bit boundary.
  EXPECT_EQ(Get32(block, 40), 0xFEEF04BDu);
  EXPECT_EQ(Get32(block, 48), 0x00010001u) << "file version 1.1";
  EXPECT_EQ(Get32(block, 52), 0x000000BDu) << "file version .0.189";
  EXPECT_EQ(block.size() % 4, 0u);
}

TEST(VersionBlock, ReadsBackWhatWasBuilt) {
  const VersionValue translation = FindVersionValue(kProgramBlock, "\\VarFileInfo\\Translation");
  EXPECT_EQ(translation.length, 4u);
  EXPECT_EQ(FirstTranslation(translation), 0x03A40411u);

  const VersionValue fileVersion = FindVersionValue(kProgramBlock, "\\StringFileInfo\\041103A4\\FileVersion");
  EXPECT_EQ(fileVersion.length, 10u) << "UTF-16 units with the terminating null";
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(fileVersion.data) % 2, 0u);
  EXPECT_EQ(VersionText(fileVersion), u"1.1.0.189");

  EXPECT_EQ(FindVersionValue(kProgramBlock, "\\").length, 52u);
}

TEST(VersionBlock, LooksUpPathsLikeWindows) {
  struct Case {
    const char* subBlock;
    bool found;
  };
  const Case cases[] = {
      {"\\stringfileinfo\\041103a4\\FILEVERSION", true},  // names ignore ASCII case
      {"\\StringFileInfo\\040904B0\\FileVersion", false},
      {"\\StringFileInfo\\041103A4\\ProductVersion", false},
      {"\\StringFileInfo\\041103A4\\FileVersion\\More", false},
      {"\\StringFileInfo\\041103A", false},              // a prefix of a key is no key
      {"\\VarFileInfo\\Translation\\", true},
      {"\\StringFileInfo", false},                       // a node without a value
      {"\\Nothing", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindVersionValue(kProgramBlock, c.subBlock).length > 0, c.found) << c.subBlock;
  }
}

TEST(VersionBlock, KeepsNonAsciiVersionText) {
  const auto block = BuildVersionBlock(ProgramVersionContent(0x0409, 0x04B0, "2.0 β版"));
  EXPECT_EQ(Text(block, "\\StringFileInfo\\040904B0\\FileVersion"), u"2.0 β版");
}

TEST(VersionBlock, StringTableKeyPutsTheLanguageFirst) {
  const std::pair<std::uint32_t, const char*> cases[] = {
      {0x03A40411, "041103A4"}, {0x04B00409, "040904B0"}, {0, "00000000"}, {0xFFFF0001, "0001FFFF"}};
  for (const auto& [translation, key] : cases) EXPECT_EQ(StringTableKey(translation), key);
}

TEST(VersionBlock, TranslationShorterThanOneEntryCountsAsNone) {
  VersionBlockContent content = ProgramVersionContent(0x0411, 0x03A4, "1.0");
  content.translations.clear();
  const auto block = BuildVersionBlock(content);
  EXPECT_EQ(FindVersionValue(block, "\\VarFileInfo\\Translation").length, 0u);

  const std::uint8_t twoBytes[] = {0x11, 0x04};
  EXPECT_FALSE(FirstTranslation({twoBytes, 2, false}));
  const std::uint8_t text[] = {'1', 0, '.', 0, '0', 0, 0, 0};
  EXPECT_FALSE(FirstTranslation({text, 4, true}));
}

TEST(VersionBlock, RefusesWhatItCannotWrite) {
  EXPECT_THROW(ProgramVersionContent(0x0411, 0x03A4, "1.x.0"), AppError);
  EXPECT_THROW(ProgramVersionContent(0x0411, 0x03A4, "1.70000"), AppError);
  EXPECT_THROW(BuildVersionBlock(ProgramVersionContent(0x0411, 0x03A4, "1.0\xFF")), AppError);
  VersionBlockContent huge = ProgramVersionContent(0x0411, 0x03A4, "1.0");
  huge.stringTables[0].strings.push_back({"Comments", std::string(40000, 'x')});
  EXPECT_THROW(BuildVersionBlock(huge), AppError);
}

// Every value a query hands out lies inside the block, whatever the block holds.
void ExpectQueriesStayInside(std::span<const std::uint8_t> block) {
  for (const char* subBlock : {"\\", "\\VarFileInfo\\Translation", "\\StringFileInfo\\041103A4\\FileVersion"}) {
    const VersionValue value = FindVersionValue(block, subBlock);
    if (value.length == 0) continue;
    const std::size_t bytes = value.isText ? value.length * 2u : value.length;
    ASSERT_GE(value.data, block.data());
    ASSERT_LE(value.data + bytes, block.data() + block.size()) << subBlock;
    VersionText(value);
    FirstTranslation(value);
  }
}

TEST(VersionBlock, DamagedBlocksNeverLeadOutside) {
  for (std::size_t size = 0; size < kProgramBlock.size(); ++size) {
    // An exact-size copy, so that reading past it is past the allocation.
    const std::vector<std::uint8_t> prefix(kProgramBlock.begin(), kProgramBlock.begin() + size);
    ExpectQueriesStayInside(prefix);
  }
  for (std::size_t at = 0; at < kProgramBlock.size(); ++at) {
    for (std::uint8_t value : {0x00, 0x01, 0x7F, 0xFF}) {
      auto damaged = kProgramBlock;
      damaged[at] = value;
      ExpectQueriesStayInside(damaged);
    }
  }
}

TEST(Utf8ToUtf16, DecodesAndRefuses) {
  EXPECT_EQ(Utf8ToUtf16("a\xC3\xA9\xE7\x89\x88\xF0\x9F\x98\x80"), u"aé版\U0001F600");
  for (const char* bad : {"\xC0\x80", "\xED\xA0\x80", "\xE3\x81", "\x80", "\xF4\x90\x80\x80", "\xFF"}) {
    EXPECT_THROW(Utf8ToUtf16(bad), AppError) << bad;
  }
}

}  // namespace
}  // namespace qf
