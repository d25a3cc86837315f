#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "system/system_calls.h"

namespace qf {

// The private-profile calls: the system's own on Windows, elsewhere our
// stand-ins with the same reading and writing rules
// (formats/profile_document.h). Each call reads the file anew.

// The value of `key` in `section` of `file`, or `defaultText` when the
// file, the section or the key is missing. A key with an empty value
// gives the empty text.
std::string ReadProfileValue(std::string_view section, std::string_view key,
                             std::string_view defaultText,
                             const std::filesystem::path& file);

// One key=value line of a section.
struct ProfileValue {
  std::string section;
  std::string key;
  std::string value;
};

// Writes every value into `file`, in order, as that many private-profile
// writes would, creating the file when missing; the file is replaced once,
// so that a crash or a failure at any point leaves it wholly old or wholly
// new. On Windows the system's calls edit a copy of the file, which then
// takes its place; elsewhere the document is written whole. Refused, with
// the file as it was and nothing left beside it, when the file cannot be
// read or written, is marked read-only, or a text cannot stand on one line
// (ProfileDocument::CanHold). The system calls go through `calls`.
std::error_code SaveProfileValues(const std::filesystem::path& file,
                                  std::span<const ProfileValue> values,
                                  SystemCalls& calls = DirectCalls());

}  // namespace qf
