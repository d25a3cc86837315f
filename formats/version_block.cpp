#include "formats/version_block.h"

#include <cstdio>
#include <sstream>

#include "base/app_error.h"
#include "base/messages.h"
#include "base/utf16.h"

namespace qf {
namespace {

constexpr std::uint16_t kBinary = 0;
constexpr std::uint16_t kText = 1;
constexpr std::uint32_t kFixedInfoSignature = 0xFEEF04BD;
constexpr std::uint32_t kFixedInfoVersion = 0x00010000;
constexpr std::uint32_t kFileFlagsMask = 0x3F;
constexpr std::uint32_t kFileOsNtWindows32 = 0x00040004;
constexpr std::uint32_t kFileTypeApp = 1;

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(Bytes& out, std::uint32_t value) {
  Put16(out, static_cast<std::uint16_t>(value));
  Put16(out, static_cast<std::uint16_t>(value >> 16));
}

void PadTo32Bits(Bytes& out) {
  while (out.size() % 4 != 0) out.push_back(0);
}

Bytes Utf16Bytes(const std::string& text) {
  Bytes out;
  for (char16_t unit : Utf8ToUtf16(text)) Put16(out, unit);
  Put16(out, 0);
  return out;
}

// One node: length, value length, type, key; the value and each child
// start on a 32-bit boundary. The length covers everything but trailing
// padding. Text value lengths count UTF-16 units, binary ones bytes.
Bytes Node(const std::string& key, std::uint16_t type, const Bytes& value,
           const std::vector<Bytes>& children) {
  Bytes out(6, 0);
  const Bytes keyBytes = Utf16Bytes(key);
  out.insert(out.end(), keyBytes.begin(), keyBytes.end());
  if (!value.empty()) {
    PadTo32Bits(out);
    out.insert(out.end(), value.begin(), value.end());
  }
  for (const Bytes& child : children) {
    PadTo32Bits(out);
    out.insert(out.end(), child.begin(), child.end());
  }
  if (out.size() > 0xFFFF) throw AppError(std::string(VersionTooLargeMessage()));
  const auto valueLength = static_cast<std::uint16_t>(type == kText ? value.size() / 2 : value.size());
  out[0] = static_cast<std::uint8_t>(out.size());
  out[1] = static_cast<std::uint8_t>(out.size() >> 8);
  out[2] = static_cast<std::uint8_t>(valueLength);
  out[3] = static_cast<std::uint8_t>(valueLength >> 8);
  out[4] = static_cast<std::uint8_t>(type);
  return out;
}

Bytes FixedFileInfo(const std::array<std::uint16_t, 4>& version) {
  const std::uint32_t high = std::uint32_t{version[0]} << 16 | version[1];
  const std::uint32_t low = std::uint32_t{version[2]} << 16 | version[3];
  Bytes out;
  for (std::uint32_t field : {kFixedInfoSignature, kFixedInfoVersion, high, low, high, low,
                              kFileFlagsMask, 0u, kFileOsNtWindows32, kFileTypeApp, 0u, 0u, 0u}) {
    Put32(out, field);
  }
  return out;
}

}  // namespace

VersionBlockContent ProgramVersionContent(std::uint16_t language, std::uint16_t codePage,
                                          const std::string& fileVersion) {
  VersionBlockContent content;
  std::istringstream parts(fileVersion);
  std::string part;
  for (std::size_t i = 0; i < content.fileVersion.size() && std::getline(parts, part, '.'); ++i) {
    unsigned long number = 0;
    try {
      number = std::stoul(part);
    } catch (const std::exception&) {
      throw AppError(FileVersionMessage(fileVersion, false));
    }
    if (number > 0xFFFF) throw AppError(FileVersionMessage(fileVersion, true));
    content.fileVersion[i] = static_cast<std::uint16_t>(number);
  }
  char key[9];
  std::snprintf(key, sizeof key, "%04X%04X", language, codePage);
  content.stringTables.push_back({key, {{"FileVersion", fileVersion}}});
  content.translations.push_back(std::uint32_t{codePage} << 16 | language);
  return content;
}

Bytes BuildVersionBlock(const VersionBlockContent& content) {
  std::vector<Bytes> tables;
  for (const VersionStringTable& table : content.stringTables) {
    std::vector<Bytes> strings;
    for (const auto& [name, value] : table.strings) {
      strings.push_back(Node(name, kText, Utf16Bytes(value), {}));
    }
    tables.push_back(Node(table.key, kText, {}, strings));
  }
  std::vector<Bytes> children{Node("StringFileInfo", kText, {}, tables)};
  if (content.withTranslationEntry) {
    Bytes translations;
    for (std::uint32_t entry : content.translations) Put32(translations, entry);
    children.push_back(Node("VarFileInfo", kText, {}, {Node("Translation", kBinary, translations, {})}));
  }
  return Node("VS_VERSION_INFO", kBinary, FixedFileInfo(content.fileVersion), children);
}

}  // namespace qf
