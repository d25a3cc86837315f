#include "formats/profile_document.h"

#include <algorithm>

#include "base/utf8.h"

namespace qf {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

char FoldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return true;
}

// Removes one pair of matching quotes around the whole text.
std::string_view Unquote(std::string_view text) {
  if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
      text.back() == text.front()) {
    return text.substr(1, text.size() - 2);
  }
  return text;
}

// The number of bytes a UTF-8 lead byte announces (1 for anything else).
std::size_t SequenceLength(char lead) {
  const auto byte = static_cast<unsigned char>(lead);
  if (byte >= 0xC2 && byte <= 0xDF) return 2;
  if (byte >= 0xE0 && byte <= 0xEF) return 3;
  if (byte >= 0xF0 && byte <= 0xF4) return 4;
  return 1;
}

// The first `count` characters of UTF-8 text, never ending inside a
// character. A broken sequence or a stray byte counts as one character.
std::string_view FirstCharacters(std::string_view text, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t chars = 0; chars < count && end < text.size(); ++chars) {
    const std::size_t length = SequenceLength(text[end]);
    std::size_t next = end + 1;
    while (next < end + length && next < text.size() && IsUtf8Continuation(text[next])) ++next;
    end = next;
  }
  return text.substr(0, end);
}

std::string_view BeforeNul(std::string_view text) { return text.substr(0, text.find('\0')); }

std::string SectionLine(std::string_view section) {
  std::string line = "[";
  return line.append(section).append("]");
}

std::string KeyLine(std::string_view key, std::string_view value) {
  std::string line(key);
  return line.append("=").append(value);
}

bool FitsOnOneLine(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

}  // namespace

ProfileDocument ProfileDocument::Parse(std::string_view bytes) {
  ProfileDocument document;
  document.byteOrderMark_ = bytes.starts_with(kByteOrderMark);
  if (document.byteOrderMark_) bytes.remove_prefix(kByteOrderMark.size());
  while (!bytes.empty()) {
    const std::size_t end = std::min(bytes.find_first_of("\r\n"), bytes.size());
    document.lines_.push_back(ParseLine(std::string(bytes.substr(0, end))));
    std::size_t next = end;
    if (bytes.substr(next).starts_with("\r\n")) next += 2;
    else if (next < bytes.size()) next += 1;
    bytes.remove_prefix(next);
  }
  return document;
}

ProfileDocument::Line ProfileDocument::ParseLine(std::string text) {
  Line line{std::move(text)};
  const std::string_view all = line.text;
  const std::string_view content = TrimBlanks(all);
  auto offset = [&](std::string_view part) {
    return static_cast<std::size_t>(part.data() - all.data());
  };
  auto nameAt = [&](std::string_view name) {
    name = TrimBlanks(name);
    line.nameStart = offset(name);
    line.nameLength = name.size();
  };

  const std::size_t close = content.rfind(']');
  if (content.starts_with('[') && close != std::string_view::npos) {
    line.kind = Kind::kSection;
    nameAt(content.substr(1, close - 1));
    return line;
  }
  const std::size_t equals = content.find('=');
  if (equals != std::string_view::npos) {
    line.kind = Kind::kKey;
    nameAt(content.substr(0, equals));
    const std::string_view value = TrimBlanks(content.substr(equals + 1));
    line.valueStart = offset(value);
    line.valueLength = value.size();
  }
  return line;
}

std::optional<std::size_t> ProfileDocument::findSection(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind == Kind::kSection && SameName(lines_[i].name(), section)) return i;
  }
  return std::nullopt;
}

// One past the section's last line that is not blank.
std::size_t ProfileDocument::sectionEnd(std::size_t header) const {
  std::size_t end = header + 1;
  for (std::size_t i = header + 1; i < lines_.size() && lines_[i].kind != Kind::kSection; ++i) {
    if (!TrimBlanks(lines_[i].text).empty()) end = i + 1;
  }
  return end;
}

std::optional<std::string> ProfileDocument::value(std::string_view section,
                                                  std::string_view key) const {
  const auto header = findSection(section);
  if (!header) return std::nullopt;
  for (std::size_t i = *header + 1; i < lines_.size() && lines_[i].kind != Kind::kSection; ++i) {
    if (lines_[i].kind == Kind::kKey && SameName(lines_[i].name(), key)) {
      const std::string_view text = Unquote(BeforeNul(lines_[i].value()));
      return std::string(FirstCharacters(text, kMaxValueChars));
    }
  }
  return std::nullopt;
}

bool ProfileDocument::CanHold(std::string_view section, std::string_view key,
                              std::string_view value) {
  if (section.empty() || TrimBlanks(section) != section || !FitsOnOneLine(section)) return false;
  if (key.empty() || TrimBlanks(key) != key || !FitsOnOneLine(key)) return false;
  if (key.find('=') != std::string_view::npos || key.starts_with('[')) return false;
  return FitsOnOneLine(value);
}

bool ProfileDocument::set(std::string_view section, std::string_view key, std::string_view value) {
  if (!CanHold(section, key, value)) return false;

  const auto header = findSection(section);
  if (!header) {
    lines_.push_back(ParseLine(SectionLine(section)));
    lines_.push_back(ParseLine(KeyLine(key, value)));
    return true;
  }
  for (std::size_t i = *header + 1; i < lines_.size() && lines_[i].kind != Kind::kSection; ++i) {
    if (lines_[i].kind == Kind::kKey && SameName(lines_[i].name(), key)) {
      // The key keeps the spelling it has in the file.
      lines_[i] = ParseLine(KeyLine(lines_[i].name(), value));
      return true;
    }
  }
  const auto at = lines_.begin() + static_cast<std::ptrdiff_t>(sectionEnd(*header));
  lines_.insert(at, ParseLine(KeyLine(key, value)));
  return true;
}

std::string ProfileDocument::bytes() const {
  std::string bytes(byteOrderMark_ ? kByteOrderMark : "");
  for (const Line& line : lines_) bytes.append(line.text).append("\r\n");
  return bytes;
}

}  // namespace qf
