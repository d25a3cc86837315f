#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

// A private-profile (INI) file held in memory: read and split once, asked
// for any number of values, changed, and written back with every line it
// did not change kept as it was. Lines may end in CR LF, LF or CR; a UTF-8
// byte-order mark is kept; written lines end in CR LF.
class ProfileDocument {
 public:
  // Values longer than this many characters are cut to it.
  static constexpr std::size_t kMaxValueChars = 2047;
  // A larger file is taken for something other than a settings file.
  static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

  static ProfileDocument Parse(std::string_view bytes);

  // The value of `key` in the first section named `section` (names match
  // without regard to ASCII letter case): without the blanks around it and
  // one pair of enclosing quotes, cut at a NUL and to kMaxValueChars
  // characters. Nothing when the section or the key is missing.
  std::optional<std::string> value(std::string_view section, std::string_view key) const;

  // True when the names and the value can stand on one line as themselves:
  // nothing a writer puts in the file adds a line or reads back otherwise.
  static bool CanHold(std::string_view section, std::string_view key, std::string_view value);

  // Gives `key` the value: an existing key line is rewritten in place, a
  // missing key becomes the last line of its section, a missing section is
  // added at the end. False, with nothing changed, when CanHold is not.
  bool set(std::string_view section, std::string_view key, std::string_view value);

  std::string bytes() const;

 private:
  enum class Kind { kOther, kSection, kKey };
  struct Line {
    std::string text;  // as in the file, without its line end
    Kind kind = Kind::kOther;
    std::size_t nameStart = 0, nameLength = 0;    // section or key name
    std::size_t valueStart = 0, valueLength = 0;  // key value
    std::string_view name() const { return std::string_view(text).substr(nameStart, nameLength); }
    std::string_view value() const { return std::string_view(text).substr(valueStart, valueLength); }
  };

  static Line ParseLine(std::string text);
  std::optional<std::size_t> findSection(std::string_view section) const;
  std::size_t sectionEnd(std::size_t header) const;

  bool byteOrderMark_ = false;
  std::vector<Line> lines_;
};

}  // namespace qf
