#include "conversion/jpeg_writer.h"

#include <csetjmp>
#include <cstdio>
#include <new>
#include <string>

#include <jerror.h>
#include <jpeglib.h>

#include "base/app_error.h"
#include "base/messages.h"
#include "codecs/libjpeg_escape.h"

namespace qf {
namespace {

void IgnoreMessage(j_common_ptr) {}
void IgnoreTrace(j_common_ptr, int) {}

// Appends the compressor's output to a growing byte vector.
struct MemoryDestination {
  jpeg_destination_mgr base;
  std::vector<std::uint8_t>* bytes;
  std::size_t used;  // bytes of `*bytes` that hold finished output
};

constexpr std::size_t kFirstChunk = 1 << 16;

// Gives libjpeg the free tail of the vector, growing it first when full.
// Returns false when memory runs out.
bool OfferSpace(MemoryDestination& destination) noexcept {
  std::vector<std::uint8_t>& bytes = *destination.bytes;
  if (destination.used == bytes.size()) {
    try {
      bytes.resize(bytes.empty() ? kFirstChunk : bytes.size() * 2);
    } catch (const std::bad_alloc&) {
      return false;
    }
  }
  destination.base.next_output_byte = bytes.data() + destination.used;
  destination.base.free_in_buffer = bytes.size() - destination.used;
  return true;
}

void StartDestination(j_compress_ptr info) {
  auto& destination = *reinterpret_cast<MemoryDestination*>(info->dest);
  destination.used = 0;
  if (!OfferSpace(destination)) ERREXIT1(info, JERR_OUT_OF_MEMORY, 0);
}

boolean GrowDestination(j_compress_ptr info) {
  auto& destination = *reinterpret_cast<MemoryDestination*>(info->dest);
  destination.used = destination.bytes->size();
  if (!OfferSpace(destination)) ERREXIT1(info, JERR_OUT_OF_MEMORY, 0);
  return TRUE;
}

void FinishDestination(j_compress_ptr info) {
  auto& destination = *reinterpret_cast<MemoryDestination*>(info->dest);
  destination.used = destination.bytes->size() - destination.base.free_in_buffer;
}

// Runs the compressor; returns 0 or libjpeg's message number on failure.
// The compressor is destroyed on both paths.
int Compress(const FitBox& box, std::vector<std::uint8_t>& encoded) {
  jpeg_compress_struct info;
  LibjpegErrors errors;
  MemoryDestination destination;
  info.err = UseLibjpegErrors(errors);
  errors.base.output_message = IgnoreMessage;
  errors.base.emit_message = IgnoreTrace;
  if (setjmp(errors.escape) != 0) {
    const int code = errors.base.msg_code;
    jpeg_destroy_compress(&info);
    return code;
  }
  jpeg_create_compress(&info);

  destination.base.init_destination = StartDestination;
  destination.base.empty_output_buffer = GrowDestination;
  destination.base.term_destination = FinishDestination;
  destination.bytes = &encoded;
  destination.used = 0;
  info.dest = &destination.base;

  info.image_width = static_cast<JDIMENSION>(box.width);
  info.image_height = static_cast<JDIMENSION>(box.height);
  // The box's rows as they are: libjpeg-turbo reads B, G, R, unused itself.
  info.input_components = 4;
  info.in_color_space = JCS_EXT_BGRX;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 100, TRUE);
  info.dct_method = JDCT_FLOAT;
  jpeg_start_compress(&info, TRUE);
  for (std::int32_t y = 0; y < box.height; ++y) {
    // libjpeg only reads the rows it is given.
    JSAMPROW row = const_cast<std::uint8_t*>(box.row(y));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  encoded.resize(destination.used);
  jpeg_destroy_compress(&info);
  return 0;
}

}  // namespace

void JpegWriter::encode(const FitBox& box) {
  encoded_.resize(encoded_.capacity());
  const int failure = Compress(box, encoded_);
  if (failure != 0) {
    encoded_.clear();
    throw AppError(JpegFailureMessage(failure));
  }
}

}  // namespace qf
