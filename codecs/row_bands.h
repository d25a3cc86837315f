#pragma once

#include <cstdint>

#include "codecs/picture_decoder.h"

namespace qf {

// Rows a streaming decoder holds at once: small enough that a band of a
// wide picture stays in the processor's cache until the receiver has used
// it.
constexpr int kRowsPerBand = 16;

// The band path every streaming decoder shares: rows are decoded top to
// bottom into `band`, which is handed on to the receiver each time it is
// full and at the frame's last row, so the frame never exists whole.
class RowBands {
 public:
  // Tells `receiver` the frame's size (which may throw) and makes `band`
  // hold `rowsPerBand` rows of it, within the memory budget. A frame that
  // `mayBeTranslucent` has each band's alpha looked at before it is handed
  // on; otherwise every band is opaque.
  RowBands(BgraRaster& band, RowReceiver& receiver, PixelSize frame, bool mayBeTranslucent,
           int rowsPerBand = kRowsPerBand);

  // The first row not yet filled.
  std::uint8_t* next() const;
  // How many rows may be filled from next() on: to the band's end, or the
  // frame's, whichever comes first.
  int room() const;
  // The frame's row that next() is.
  int nextRow() const { return bandFirst_ + inBand_; }
  // `rows` more rows (at most room()) are filled; a full band, or the
  // frame's last rows, go to the receiver.
  void filled(int rows) noexcept;
  bool done() const { return nextRow() == frameHeight_; }

 private:
  BgraRaster& band_;
  RowReceiver& receiver_;
  int frameHeight_;
  int rowsPerBand_;
  bool mayBeTranslucent_;
  int bandFirst_ = 0;  // the frame's row that the band's first row is
  int inBand_ = 0;     // rows of the band filled so far
};

// A receiver that does nothing with the rows: for a whole-frame decode
// through the band path, whose one band as high as the frame is left in the
// raster, and for a decode that only has to find bad data.
class IgnoreRows final : public RowReceiver {
 public:
  void frameSize(PixelSize /*decoded*/) override {}
  void rows(BgraRaster& /*band*/, int /*firstRow*/) noexcept override {}
};

}  // namespace qf
