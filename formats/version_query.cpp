#include "formats/version_query.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "formats/version_block.h"

namespace qf {
namespace {

constexpr std::size_t kHeaderSize = 6;  // length, value length, type

std::size_t AlignTo32Bits(std::size_t offset) { return (offset + 3) & ~std::size_t{3}; }

std::uint16_t Get16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// One node of the block, its parts as offsets into the block.
struct Node {
  std::size_t end;
  std::size_t keyBegin;
  std::size_t keyUnits;
  std::size_t valueBegin;
  std::uint16_t valueLength;
  bool isText;
  std::size_t childrenBegin;
};

// The node at `begin`, which must end by `limit`; none when it does not
// hold together.
std::optional<Node> ParseNode(std::span<const std::uint8_t> block, std::size_t begin,
                              std::size_t limit) {
  if (begin > limit || limit - begin < kHeaderSize) return std::nullopt;
  const std::size_t length = Get16(block, begin);
  if (length < kHeaderSize || length > limit - begin) return std::nullopt;
  Node node{};
  node.end = begin + length;
  node.valueLength = Get16(block, begin + 2);
  node.isText = Get16(block, begin + 4) == 1;
  node.keyBegin = begin + kHeaderSize;
  std::size_t at = node.keyBegin;
  while (true) {
    if (node.end - at < 2) return std::nullopt;  // key without its null
    if (Get16(block, at) == 0) break;
    at += 2;
  }
  node.keyUnits = (at - node.keyBegin) / 2;
  node.valueBegin = std::min(AlignTo32Bits(at + 2), node.end);
  const std::size_t valueBytes = node.isText ? std::size_t{node.valueLength} * 2 : node.valueLength;
  if (valueBytes > node.end - node.valueBegin) return std::nullopt;
  node.childrenBegin = std::min(AlignTo32Bits(node.valueBegin + valueBytes), node.end);
  return node;
}

char AsciiLower(char16_t c) {
  return static_cast<char>(c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c);
}

bool KeyMatches(std::span<const std::uint8_t> block, const Node& node, std::string_view name) {
  if (node.keyUnits != name.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char16_t unit = Get16(block, node.keyBegin + 2 * i);
    if (unit > 0x7F || AsciiLower(unit) != AsciiLower(static_cast<unsigned char>(name[i]))) {
      return false;
    }
  }
  return true;
}

std::optional<Node> FindChild(std::span<const std::uint8_t> block, const Node& parent,
                              std::string_view name) {
  std::size_t at = parent.childrenBegin;
  while (at < parent.end) {
    const auto child = ParseNode(block, at, parent.end);
    if (!child) return std::nullopt;
    if (KeyMatches(block, *child, name)) return child;
    at = AlignTo32Bits(child->end);  // every node is at least a header long: always moves on
  }
  return std::nullopt;
}

std::optional<Node> ParseRoot(std::span<const std::uint8_t> block) {
  return ParseNode(block, 0, block.size());
}

}  // namespace

std::size_t VersionBlockLength(std::span<const std::uint8_t> block) {
  const auto root = ParseRoot(block);
  return root ? root->end : 0;
}

VersionValue FindVersionValue(std::span<const std::uint8_t> block, std::string_view subBlock) {
  auto node = ParseRoot(block);
  std::size_t at = 0;
  while (node && at < subBlock.size()) {
    const std::size_t next = std::min(subBlock.find('\\', at), subBlock.size());
    if (next > at) node = FindChild(block, *node, subBlock.substr(at, next - at));
    at = next + 1;
  }
  if (!node || node->valueLength == 0) return {};
  return {block.data() + node->valueBegin, node->valueLength, node->isText};
}

std::optional<std::uint32_t> FirstTranslation(const VersionValue& value) {
  if (value.isText || value.length < 4) return std::nullopt;
  const std::span<const std::uint8_t> bytes(value.data, 4);
  return std::uint32_t{Get16(bytes, 0)} | std::uint32_t{Get16(bytes, 2)} << 16;
}

std::string StringTableKey(std::uint32_t translation) {
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08X", static_cast<unsigned>(translation));
  const std::string text(digits, 8);
  return text.substr(4) + text.substr(0, 4);
}

std::u16string VersionText(const VersionValue& value) {
  std::u16string text;
  if (!value.isText) return text;
  const std::span<const std::uint8_t> bytes(value.data, std::size_t{value.length} * 2);
  for (std::size_t i = 0; i < value.length; ++i) {
    const char16_t unit = Get16(bytes, 2 * i);
    if (unit == 0) break;
    text.push_back(unit);
  }
  return text;
}

}  // namespace qf
