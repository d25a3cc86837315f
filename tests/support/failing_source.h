#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "base/messages.h"
#include "codecs/picture_decoder.h"
#include "system/byte_source.h"

namespace qf::test {

// A picture's bytes that stop reading at `from`: with a read error, as a
// file on a failing disk or a dropped network share does, for reads that
// reach into [from, to); or as their end, their size unchanged, as a file
// that another program cut short after it was opened does.
class FailingSource final : public ByteSource {
 public:
  enum class Fault {
    kReadError,
    kCutShort,
  };

  FailingSource(std::span<const std::uint8_t> bytes, std::uint64_t from, Fault fault = Fault::kReadError,
                std::uint64_t to = UINT64_MAX)
      : bytes_(bytes), from_(from), to_(to), fault_(fault) {}

  std::uint64_t size() const override { return bytes_.size(); }
  // Throws AppError(Failure::kStreamRead) for a read that reaches into the
  // bytes that fail.
  std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> into) override;
  // The bytes before `from` where they end there; else all of them, or the
  // read error where some fail.
  std::span<const std::uint8_t> whole() override;

 private:
  bool fails(std::uint64_t offset, std::uint64_t count) const;

  std::span<const std::uint8_t> bytes_;
  std::uint64_t from_;
  std::uint64_t to_;
  Fault fault_;
};

// How decoding a whole source in bands ended: the failure met, if any, and
// the rows handed on before it.
struct BandsDecoded {
  std::optional<Failure> failure;
  int rows = 0;
};

// Opens `source` with `open` and decodes it in bands at its stored size.
BandsDecoded DecodeInBands(PictureOpener open, ByteSource& source);

}  // namespace qf::test
