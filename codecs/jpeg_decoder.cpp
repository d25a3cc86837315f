#include "codecs/jpeg_decoder.h"

// jpeglib.h needs FILE and size_t declared before it.
#include <cstddef>
#include <cstdio>
#include <csetjmp>
#include <jerror.h>
#include <jpeglib.h>

#include <algorithm>
#include <climits>
#include <optional>

#include "base/app_error.h"
#include "codecs/jpeg_scale.h"
#include "codecs/libjpeg_escape.h"
#include "codecs/row_bands.h"
#include "system/memory_budget.h"

namespace qf {

namespace {

// Progressive files legitimately carry about ten scans; thousands of them
// are a known way to keep a decoder busy for minutes.
constexpr int kMaxScans = 500;
constexpr int kRowsPerCall = 16;

// libjpeg only warns about a premature end, of the file or of the image
// data before a marker, and pads the picture with grey; a truncated file
// must fail instead, and at once: a few bytes may claim a frame of
// gigapixels that streams without a budget to stop it. Other warnings stay
// silent.
void OnMessage(j_common_ptr cinfo, int level) {
  const int code = cinfo->err->msg_code;
  if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)) EscapeFromLibjpeg(cinfo);
}

void OnProgress(j_common_ptr cinfo) {
  auto* decompress = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (decompress->input_scan_number > kMaxScans) {
    cinfo->err->msg_code = JERR_BAD_PROGRESSION;
    EscapeFromLibjpeg(cinfo);
  }
}

std::uint8_t Scale255(unsigned a, unsigned b) { return static_cast<std::uint8_t>((a * b + 127) / 255); }

// CMYK as libjpeg delivers it, converted in place: each pixel's four bytes
// become B, G, R, 255. Adobe files store the inks inverted (255 = no ink).
void CmykToBgra(std::uint8_t* pixel, std::size_t count, bool inverted) {
  for (std::size_t i = 0; i < count; ++i, pixel += 4) {
    unsigned c = pixel[0], m = pixel[1], y = pixel[2], k = pixel[3];
    if (!inverted) {
      c = 255 - c;
      m = 255 - m;
      y = 255 - y;
      k = 255 - k;
    }
    pixel[0] = Scale255(y, k);
    pixel[1] = Scale255(m, k);
    pixel[2] = Scale255(c, k);
    pixel[3] = 255;
  }
}

}  // namespace

struct JpegDecoder::Session {
  std::span<const std::uint8_t> bytes;
  jpeg_decompress_struct cinfo{};
  LibjpegErrors errors{};
  jpeg_progress_mgr progress{};
  bool headerRead = false;

  explicit Session(std::span<const std::uint8_t> data) : bytes(data) {
    cinfo.err = UseLibjpegErrors(errors);
    errors.base.emit_message = OnMessage;
    guarded([this] { jpeg_create_decompress(&cinfo); });
    cinfo.mem->max_memory_to_use = static_cast<long>(
        std::min<std::uint64_t>(MemoryBudgetBytes(), static_cast<std::uint64_t>(LONG_MAX)));
    progress.progress_monitor = OnProgress;
    cinfo.progress = &progress;
  }
  ~Session() { jpeg_destroy_decompress(&cinfo); }

  // Runs libjpeg calls. A libjpeg error comes back here by longjmp, so
  // `calls` must hold nothing with a destructor; the AppError is thrown only
  // once no libjpeg frame is left on the stack.
  template <class Calls>
  void guarded(Calls calls) {
    if (setjmp(errors.escape)) {
      const int code = errors.base.msg_code;
      abort();
      if (code == JERR_OUT_OF_MEMORY || code == JERR_NO_BACKING_STORE) {
        throw AppError(Failure::kOutOfResources);
      }
      throw AppError(Failure::kBadPicture);
    }
    calls();
  }

  // Back to the start; the next decode reads the header again.
  void abort() {
    jpeg_abort_decompress(&cinfo);
    headerRead = false;
  }

  void readHeader() {
    guarded([this] {
      jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
      jpeg_read_header(&cinfo, TRUE);
    });
    headerRead = true;
  }

  bool isCmyk() const { return cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK; }

  void chooseScale(PixelSize atLeast) {
    guarded([this, atLeast] {
      cinfo.out_color_space = isCmyk() ? JCS_CMYK : JCS_EXT_BGRA;
      ChooseJpegScale(cinfo, atLeast);
    });
  }

  // Reads every row into `bands`, then ends decompressing.
  void readRows(RowBands& bands) {
    const bool cmyk = isCmyk();
    const bool inverted = cinfo.saw_Adobe_marker;
    const std::size_t rowBytes = std::size_t{4} * cinfo.output_width;
    guarded([this, &bands, rowBytes, cmyk, inverted] {
      JSAMPROW pointers[kRowsPerCall];
      while (!bands.done()) {
        const int count = std::min(kRowsPerCall, bands.room());
        for (int i = 0; i < count; ++i) pointers[i] = bands.next() + rowBytes * static_cast<std::size_t>(i);
        const JDIMENSION read = jpeg_read_scanlines(&cinfo, pointers, static_cast<JDIMENSION>(count));
        if (cmyk) CmykToBgra(pointers[0], rowBytes / 4 * read, inverted);
        bands.filled(static_cast<int>(read));
      }
      jpeg_finish_decompress(&cinfo);
    });
    headerRead = false;
  }

  // Chooses the scale, starts decompressing and reads every row: in bands
  // handed on to `receiver`, or, without one, the whole frame into `rows`;
  // or leaves libjpeg as it was. A band and the receiver's own rows stay
  // from one picture to the next, so they are taken before libjpeg's
  // whole-picture blocks: above those they would split the room the blocks
  // leave for the next picture. A whole frame is taken after, so that a
  // multi-scan file, read whole when decompressing starts, fails before it.
  void decodeInto(PixelSize atLeast, BgraRaster& rows, RowReceiver* receiver) {
    if (!headerRead) readHeader();
    chooseScale(atLeast);
    const PixelSize frame{static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height)};
    IgnoreRows whole;
    std::optional<RowBands> bands;
    try {
      if (receiver) bands.emplace(rows, *receiver, frame, false);
      // Multi-scan files are read whole here.
      guarded([this] { jpeg_start_decompress(&cinfo); });
      if (!receiver) bands.emplace(rows, whole, frame, false, frame.height);
    } catch (...) {
      abort();
      throw;
    }
    readRows(*bands);
  }
};

JpegDecoder::JpegDecoder(std::span<const std::uint8_t> bytes)
    : session_(std::make_unique<Session>(bytes)) {
  session_->readHeader();
}

JpegDecoder::~JpegDecoder() = default;

PixelSize JpegDecoder::size() const {
  return {static_cast<int>(session_->cinfo.image_width), static_cast<int>(session_->cinfo.image_height)};
}

int JpegDecoder::rowsHeldInBands() const { return std::min(kRowsPerBand, size().height); }

void JpegDecoder::decode(PixelSize atLeast, BgraRaster& out) {
  session_->decodeInto(atLeast, out, nullptr);
}

void JpegDecoder::decodeInBands(PixelSize atLeast, BgraRaster& buffer, RowReceiver& receiver) {
  session_->decodeInto(atLeast, buffer, &receiver);
}

}  // namespace qf
