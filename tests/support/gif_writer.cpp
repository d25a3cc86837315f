#include "tests/support/gif_writer.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <stdexcept>
#include <unordered_map>

namespace qf::test {
namespace {

constexpr int kCodes = 4096;

// Codes packed lowest bit first into sub-blocks of up to 255 bytes.
class CodeWriter {
 public:
  void put(int code, int width) {
    bits_ |= static_cast<std::uint64_t>(code) << count_;
    count_ += width;
    while (count_ >= 8) {
      bytes_.push_back(static_cast<std::uint8_t>(bits_));
      bits_ >>= 8;
      count_ -= 8;
    }
  }
  std::vector<std::uint8_t> subBlocks() {
    if (count_ > 0) bytes_.push_back(static_cast<std::uint8_t>(bits_));
    std::vector<std::uint8_t> blocks;
    for (std::size_t at = 0; at < bytes_.size(); at += 255) {
      const std::size_t length = std::min<std::size_t>(255, bytes_.size() - at);
      blocks.push_back(static_cast<std::uint8_t>(length));
      blocks.insert(blocks.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(at),
                    bytes_.begin() + static_cast<std::ptrdiff_t>(at + length));
    }
    blocks.push_back(0);
    return blocks;
  }

 private:
  std::vector<std::uint8_t> bytes_;
  std::uint64_t bits_ = 0;
  int count_ = 0;
};

// The LZW coder, whose code width follows the table as the reader builds
// it: one entry behind the coder's own, none for the first code after a
// clear.
class LzwCoder {
 public:
  explicit LzwCoder(const GifPicture& picture) : picture_(picture), clear_(1 << picture.codeSize) { clear(); }

  std::vector<std::uint8_t> code(const std::vector<std::uint8_t>& indices) {
    int string = -1;
    for (std::uint8_t index : indices) {
      if (string < 0) {
        string = index;
        continue;
      }
      const auto known = table_.find(string << 8 | index);
      if (known != table_.end()) {
        string = known->second;
        continue;
      }
      emit(string);
      if (coderNext_ < kCodes) table_[string << 8 | index] = coderNext_++;
      string = index;
      const bool full = coderNext_ == kCodes && picture_.clearWhenFull;
      if (full || (picture_.clearEvery > 0 && codesSinceClear_ >= picture_.clearEvery)) clear();
    }
    if (string >= 0) emit(string);
    writer_.put(clear_ + 1, width_);
    return writer_.subBlocks();
  }

 private:
  void clear() {
    writer_.put(clear_, width_ == 0 ? picture_.codeSize + 1 : width_);
    table_.clear();
    width_ = picture_.codeSize + 1;
    readerNext_ = clear_ + 2;
    coderNext_ = clear_ + 2;
    codesSinceClear_ = 0;
  }
  void emit(int code) {
    // The reader widens its codes one entry late: below code size 2 a
    // string's code can come before its width does.
    if (code >= 1 << width_) throw std::invalid_argument("an LZW code past the reader's width");
    writer_.put(code, width_);
    if (++codesSinceClear_ == 1 || readerNext_ >= kCodes) return;
    ++readerNext_;
    if (readerNext_ >= 1 << width_ && width_ < 12) ++width_;
  }

  const GifPicture& picture_;
  int clear_;
  CodeWriter writer_;
  std::unordered_map<int, int> table_;  // string code << 8 | index -> code
  int width_ = 0;
  int readerNext_ = 0;
  int coderNext_ = 0;
  int codesSinceClear_ = 0;
};

int TableField(const std::vector<std::uint8_t>& table) {
  const std::size_t entries = table.size() / 3;
  if (entries < 2 || entries > 256 || !std::has_single_bit(entries) || table.size() % 3 != 0) {
    throw std::invalid_argument("a GIF colour table holds 2 to 256 entries, a power of 2");
  }
  return std::countr_zero(entries) - 1;
}

void Put16(std::vector<std::uint8_t>& bytes, int value) {
  bytes.push_back(static_cast<std::uint8_t>(value));
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

// The rows in the order the four passes store them.
std::vector<std::uint8_t> Interlaced(const GifPicture& picture) {
  std::vector<std::uint8_t> stored;
  const auto width = static_cast<std::size_t>(picture.width);
  for (const auto& [first, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
    for (int y = first; y < picture.height; y += step) {
      const auto row = picture.indices.begin() + static_cast<std::ptrdiff_t>(width * static_cast<std::size_t>(y));
      stored.insert(stored.end(), row, row + static_cast<std::ptrdiff_t>(width));
    }
  }
  return stored;
}

}  // namespace

std::vector<std::uint8_t> EncodeGif(const GifPicture& picture) {
  std::vector<std::uint8_t> bytes = {'G', 'I', 'F', '8', '9', 'a'};
  Put16(bytes, picture.screenWidth);
  Put16(bytes, picture.screenHeight);
  const bool global = !picture.globalTable.empty();
  bytes.push_back(static_cast<std::uint8_t>(global ? 0x80 | 0x70 | TableField(picture.globalTable) : picture.screenTableField));
  bytes.push_back(static_cast<std::uint8_t>(picture.backgroundIndex));
  bytes.push_back(0);
  bytes.insert(bytes.end(), picture.globalTable.begin(), picture.globalTable.end());
  if (picture.transparentIndex >= 0) {
    bytes.insert(bytes.end(), {0x21, 0xF9, 4, 0x01, 10, 0, static_cast<std::uint8_t>(picture.transparentIndex), 0});
  }
  bytes.push_back(0x2C);
  Put16(bytes, picture.left);
  Put16(bytes, picture.top);
  Put16(bytes, picture.width);
  Put16(bytes, picture.height);
  const bool local = !picture.localTable.empty();
  bytes.push_back(static_cast<std::uint8_t>((local ? 0x80 | TableField(picture.localTable) : 0) | (picture.interlaced ? 0x40 : 0)));
  bytes.insert(bytes.end(), picture.localTable.begin(), picture.localTable.end());
  bytes.push_back(static_cast<std::uint8_t>(picture.codeSize));
  const std::vector<std::uint8_t> data =
      !picture.data.empty() ? picture.data
                            : LzwCoder(picture).code(picture.interlaced ? Interlaced(picture) : picture.indices);
  bytes.insert(bytes.end(), data.begin(), data.end());
  bytes.insert(bytes.end(), picture.afterImage.begin(), picture.afterImage.end());
  bytes.push_back(0x3B);
  return bytes;
}

std::vector<std::uint8_t> GifSubBlocksOfCodes(const std::vector<std::pair<int, int>>& codesAndWidths) {
  CodeWriter writer;
  for (const auto& [code, width] : codesAndWidths) writer.put(code, width);
  return writer.subBlocks();
}

}  // namespace qf::test
