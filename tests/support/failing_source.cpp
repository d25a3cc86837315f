#include "tests/support/failing_source.h"

#include <algorithm>

#include "base/app_error.h"

namespace qf::test {
namespace {

class CountRows final : public RowReceiver {
 public:
  explicit CountRows(int& count) : count_(count) {}
  void frameSize(PixelSize /*decoded*/) override {}
  void rows(BgraRaster& band, int /*firstRow*/) noexcept override { count_ += band.height; }

 private:
  int& count_;
};

}  // namespace

bool FailingSource::fails(std::uint64_t offset, std::uint64_t count) const {
  const std::uint64_t end = std::min<std::uint64_t>(offset + count, bytes_.size());
  return fault_ == Fault::kReadError && offset < to_ && end > from_;
}

std::size_t FailingSource::readAt(std::uint64_t offset, std::span<std::uint8_t> into) {
  if (fails(offset, into.size())) throw AppError(Failure::kStreamRead);
  const std::uint64_t end = fault_ == Fault::kCutShort ? std::min<std::uint64_t>(from_, bytes_.size()) : bytes_.size();
  return MemorySource(bytes_.first(end)).readAt(offset, into);
}

std::span<const std::uint8_t> FailingSource::whole() {
  if (fails(0, bytes_.size())) throw AppError(Failure::kStreamRead);
  return fault_ == Fault::kCutShort ? bytes_.first(std::min<std::uint64_t>(from_, bytes_.size())) : bytes_;
}

BandsDecoded DecodeInBands(PictureOpener open, ByteSource& source) {
  BandsDecoded decoded;
  CountRows receiver(decoded.rows);
  try {
    const auto decoder = open(source);
    BgraRaster band;
    decoder->decodeInBands(decoder->size(), band, receiver);
  } catch (const AppError& error) {
    decoded.failure = error.failure();
  }
  return decoded;
}

}  // namespace qf::test
