#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qf {

// Looks values up in a version block (formats/version_block.h) the way
// Windows' VerQueryValueW does, without trusting the block: nothing here
// reads outside it.

// The length the block's root node gives itself; 0 when the root does not
// hold together within `block`.
std::size_t VersionBlockLength(std::span<const std::uint8_t> block);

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
VersionValue FindVersionValue(std::span<const std::uint8_t> block, std::string_view subBlock);

// The first entry of a translation value (language in the low half, code
// page in the high); none when the value is shorter than one entry.
std::optional<std::uint32_t> FirstTranslation(const VersionValue& value);

// The string block's key for a translation entry: its 8 upper-case hex
// digits with the halves swapped, language first ("041103A4").
std::string StringTableKey(std::uint32_t translation);

// A text value without its terminating null.
std::u16string VersionText(const VersionValue& value);

}  // namespace qf
