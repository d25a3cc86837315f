#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qf {

// Reads the version block (see version_block.h) of a program file, with the
// three calls Windows offers for its version resources. On Linux the block
// is the ELF section kVersionSectionName.

// Size in bytes of the file's version block; 0 when it has none, or none
// that holds together.
std::uint32_t GetFileVersionInfoSize(const std::filesystem::path& path);

// Copies the version block, up to buffer.size() bytes, into `buffer`.
bool GetFileVersionInfo(const std::filesystem::path& path, std::span<std::uint8_t> buffer);

// A value inside a block: where it starts and its length, in UTF-16 units
// for texts and in bytes otherwise, as the block records it. A length of 0
// means there is no such value.
struct VersionValue {
  const std::uint8_t* data = nullptr;
  std::uint32_t length = 0;
  bool isText = false;
};

// Looks up `subBlock` ("\\VarFileInfo\\Translation",
// "\\StringFileInfo\\041103A4\\FileVersion", "\\" for the fixed info);
// names match regardless of ASCII case. Never reads outside `block`.
VersionValue VerQueryValue(std::span<const std::uint8_t> block, std::string_view subBlock);

// The first entry of a translation value (language in the low half, code
// page in the high); none when the value is shorter than one entry.
std::optional<std::uint32_t> FirstTranslation(const VersionValue& value);

// The string block's key for a translation entry: its 8 upper-case hex
// digits with the halves swapped, language first ("041103A4").
std::string StringTableKey(std::uint32_t translation);

// A text value without its terminating null.
std::u16string VersionText(const VersionValue& value);

}  // namespace qf
