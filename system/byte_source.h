#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace qf {

// The bytes of one picture, read at any offset, so that a reader that
// streams holds only what it is working on; readers that need the bytes
// all at once ask for them whole.
class ByteSource {
 public:
  virtual ~ByteSource() = default;

  // The number of bytes, fixed when the source was made.
  virtual std::uint64_t size() const = 0;

  // Copies the bytes from `offset` on into `into`; returns how many were
  // copied, fewer than asked only at the end. Throws
  // AppError(Failure::kStreamRead) when the system fails to read.
  virtual std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> into) = 0;

  // All the bytes in memory, read once and valid while the source lives.
  // Throws AppError(Failure::kOutOfResources) when they would not fit the
  // memory budget, AppError(Failure::kStreamRead) as readAt.
  virtual std::span<const std::uint8_t> whole() = 0;
};

// Bytes already in memory, which must outlive the source.
class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint64_t size() const override { return bytes_.size(); }
  std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> into) override;
  std::span<const std::uint8_t> whole() override { return bytes_; }

 private:
  std::span<const std::uint8_t> bytes_;
};

// Reads a source through a window of bytes, so that a parser's many small
// reads near each other cost one read of the source between them.
class BufferedReader {
 public:
  explicit BufferedReader(ByteSource& source) : source_(source) {}

  // As ByteSource::readAt.
  std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> into);
  ByteSource& source() const { return source_; }

 private:
  static constexpr std::size_t kWindowBytes = std::size_t{64} << 10;
  ByteSource& source_;
  std::vector<std::uint8_t> window_;  // the bytes from windowAt_ on
  std::uint64_t windowAt_ = 0;
};

}  // namespace qf
