#include "codecs/gif_lzw.h"

#include <algorithm>
#include <bit>

#include "base/app_error.h"

namespace qf {

GifLzwReader::GifLzwReader(BufferedReader& file, std::uint64_t dataAt, int codeSize)
    : file_(file), at_(dataAt), clearCode_(1 << codeSize) {
  for (int code = 0; code < std::min(clearCode_, kCodes); ++code) suffix_[static_cast<std::size_t>(code)] = static_cast<std::uint8_t>(code);
  restartTable();
}

void GifLzwReader::restartTable() {
  codeBits_ = std::countr_zero(static_cast<unsigned>(clearCode_)) + 1;
  nextFree_ = clearCode_ + 2;
  previous_ = kNoCode;
}

void GifLzwReader::read(std::span<std::uint8_t> indices) {
  std::size_t filled = 0;
  while (filled < indices.size()) {
    if (pendingCount_ == 0) decodeString();
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(pendingCount_), indices.size() - filled);
    for (std::size_t i = 0; i < count; ++i) indices[filled++] = pending_[static_cast<std::size_t>(--pendingCount_)];
  }
}

void GifLzwReader::decodeString() {
  const int endCode = clearCode_ + 1;
  int code = nextCode();
  while (code == clearCode_) {
    restartTable();
    code = nextCode();
  }
  if (code == endCode) throw AppError(Failure::kBadPicture);
  auto push = [&](std::uint8_t index) { pending_[static_cast<std::size_t>(pendingCount_++)] = index; };
  if (previous_ == kNoCode) {
    // The first code after a clear adds nothing to the table.
    if (code > endCode) throw AppError(Failure::kBadPicture);
    previous_ = code;
    firstOfPrevious_ = suffix_[static_cast<std::size_t>(code)];
    push(firstOfPrevious_);
    return;
  }
  const int read = code;
  const bool canAdd = nextFree_ < kCodes;
  if (code > nextFree_ || (code == nextFree_ && !canAdd)) throw AppError(Failure::kBadPicture);
  if (code == nextFree_) {
    // The string being defined: the previous one and its own first pixel.
    push(firstOfPrevious_);
    code = previous_;
  }
  // Each entry's prefix is an older code, so the chain ends within the table.
  while (code > endCode) {
    push(suffix_[static_cast<std::size_t>(code)]);
    code = prefix_[static_cast<std::size_t>(code)];
  }
  const std::uint8_t first = suffix_[static_cast<std::size_t>(code)];
  push(first);
  if (canAdd) {
    prefix_[static_cast<std::size_t>(nextFree_)] = static_cast<std::uint16_t>(previous_);
    suffix_[static_cast<std::size_t>(nextFree_)] = first;
    ++nextFree_;
    if (nextFree_ >= 1 << codeBits_ && codeBits_ < 12) ++codeBits_;
  }
  previous_ = read;
  firstOfPrevious_ = first;
}

int GifLzwReader::nextCode() {
  while (bitCount_ < codeBits_) {
    if (blockAt_ == blockLength_ && !nextBlock()) throw AppError(Failure::kBadPicture);
    bits_ |= std::uint32_t{block_[static_cast<std::size_t>(blockAt_++)]} << bitCount_;
    bitCount_ += 8;
  }
  const int code = static_cast<int>(bits_ & ((1u << codeBits_) - 1));
  bits_ >>= codeBits_;
  bitCount_ -= codeBits_;
  return code;
}

bool GifLzwReader::nextBlock() {
  if (blocksEnded_) return false;
  std::uint8_t length = 0;
  if (file_.readAt(at_, {&length, 1}) != 1) throw AppError(Failure::kBadPicture);
  blocksEnded_ = length == 0;
  if (blocksEnded_) return false;
  if (file_.readAt(at_ + 1, {block_.data(), length}) != length) throw AppError(Failure::kBadPicture);
  at_ += 1 + length;
  blockLength_ = length;
  blockAt_ = 0;
  return true;
}

void GifLzwReader::skipRest() {
  while (nextBlock()) {
  }
}

}  // namespace qf
