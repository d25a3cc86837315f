#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qf {

// Name of the ELF section that carries the program's version block.
inline constexpr char kVersionSectionName[] = ".qf_version";

// One string block of the version information, under its key
// ("041103A4": language then code page, 4 hex digits each).
struct VersionStringTable {
  std::string key;
  std::vector<std::pair<std::string, std::string>> strings;  // name, value (UTF-8)
};

// What a version block holds.
struct VersionBlockContent {
  std::array<std::uint16_t, 4> fileVersion{};  // major, minor, release, build
  std::vector<VersionStringTable> stringTables;
  std::vector<std::uint32_t> translations;  // language in the low half, code page in the high
  bool withTranslationEntry = true;         // false leaves out VarFileInfo altogether
};

// The usual content: one translation and its FileVersion string; the fixed
// file version numbers are taken from the dotted `fileVersion`.
VersionBlockContent ProgramVersionContent(std::uint16_t language, std::uint16_t codePage,
                                          const std::string& fileVersion);

// The block in the VS_VERSIONINFO layout that Windows keeps as a version
// resource: little-endian, UTF-16 keys, every node on a 32-bit boundary.
// Throws AppError when a text is not UTF-8 or the block outgrows 64 KiB.
std::vector<std::uint8_t> BuildVersionBlock(const VersionBlockContent& content);

}  // namespace qf
