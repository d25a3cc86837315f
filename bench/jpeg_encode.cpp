#include "bench/jpeg_encode.h"

#include "bench/jpeg_error_jump.h"

#include <stdexcept>
#include <string>

namespace qf::bench {
namespace {

// Appends to a vector that keeps its capacity from one picture to the next.
struct VectorDestination {
  jpeg_destination_mgr manager;
  std::vector<std::uint8_t>* out;
  static constexpr size_t kStep = 1 << 20;

  static void Init(j_compress_ptr cinfo) {
    auto* self = reinterpret_cast<VectorDestination*>(cinfo->dest);
    if (self->out->size() < kStep) self->out->resize(kStep);
    self->manager.next_output_byte = self->out->data();
    self->manager.free_in_buffer = self->out->size();
  }
  static boolean Grow(j_compress_ptr cinfo) {
    auto* self = reinterpret_cast<VectorDestination*>(cinfo->dest);
    const size_t used = self->out->size();
    self->out->resize(used * 2);
    self->manager.next_output_byte = self->out->data() + used;
    self->manager.free_in_buffer = self->out->size() - used;
    return TRUE;
  }
  static void Term(j_compress_ptr cinfo) {
    auto* self = reinterpret_cast<VectorDestination*>(cinfo->dest);
    self->out->resize(self->out->size() - self->manager.free_in_buffer);
  }
};

}  // namespace

void EncodeRgbJpeg(int width, int height, int quality, J_DCT_METHOD dct,
                   const std::function<const std::uint8_t*(int y)>& rowAt,
                   std::vector<std::uint8_t>& out, bool progressive) {
  jpeg_compress_struct cinfo{};
  LibjpegErrors error{};
  VectorDestination destination{};
  cinfo.err = UseLibjpegErrors(error);
  if (setjmp(error.escape)) {
    const std::string message = LibjpegMessage(reinterpret_cast<j_common_ptr>(&cinfo));
    jpeg_destroy_compress(&cinfo);
    throw std::runtime_error(message);
  }
  jpeg_create_compress(&cinfo);
  // Start from the capacity the previous picture left behind.
  out.resize(out.capacity());
  destination.out = &out;
  destination.manager.init_destination = VectorDestination::Init;
  destination.manager.empty_output_buffer = VectorDestination::Grow;
  destination.manager.term_destination = VectorDestination::Term;
  cinfo.dest = &destination.manager;

  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  cinfo.dct_method = dct;
  if (progressive) jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rowAt(static_cast<int>(cinfo.next_scanline)));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
}

}  // namespace qf::bench
