#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "system/byte_source.h"

namespace qf {

// The colour indices of one GIF image, decompressed from its data
// sub-blocks as they are asked for, so that only a block of the file is
// held at once. Codes are read as Qt's reader reads them: any minimum code
// size up to 12, a full table of 4096 codes kept until a clear code, and
// literal codes past 255 giving their low byte.
class GifLzwReader {
 public:
  // `dataAt` is the first data sub-block, after the code size. The file
  // must outlive the reader.
  GifLzwReader(BufferedReader& file, std::uint64_t dataAt, int codeSize);

  // Fills `indices` with the next pixels' colour indices. Throws
  // AppError(Failure::kBadPicture) where the data ends first (an end code,
  // the last sub-block or the file's end) or names a code not defined yet;
  // AppError(kStreamRead) as the source's readAt. Every code costs at least
  // one bit of the file and gives at most 4096 pixels.
  void read(std::span<std::uint8_t> indices);

  // Passes over the sub-blocks not read yet, to their terminator. Throws
  // AppError(Failure::kBadPicture) where the file ends first.
  void skipRest();

 private:
  static constexpr int kCodes = 4096;
  static constexpr int kNoCode = -1;

  void restartTable();
  // Puts the next code's string on the pending stack, last pixel first.
  void decodeString();
  int nextCode();
  // False after the sub-blocks' terminator.
  bool nextBlock();

  BufferedReader& file_;
  std::uint64_t at_;  // the next sub-block's length byte
  std::array<std::uint8_t, 255> block_{};
  int blockLength_ = 0;
  int blockAt_ = 0;
  bool blocksEnded_ = false;
  std::uint32_t bits_ = 0;  // read but not yet taken, lowest first
  int bitCount_ = 0;

  int clearCode_;
  int codeBits_ = 0;
  int nextFree_ = 0;  // the code the next string added to the table gets
  int previous_ = kNoCode;
  std::uint8_t firstOfPrevious_ = 0;
  std::array<std::uint16_t, kCodes> prefix_{};
  std::array<std::uint8_t, kCodes> suffix_{};
  std::array<std::uint8_t, kCodes + 1> pending_{};
  int pendingCount_ = 0;
};

}  // namespace qf
