#pragma once

// jpeglib.h needs FILE and size_t declared before it.
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>

namespace qf {

// libjpeg is C: an error must leave it by longjmp, never by a C++ throw.
// Between setjmp on `escape` and the jump, only plain data may live.
struct LibjpegErrors {
  jpeg_error_mgr base;  // first member: libjpeg hands back a pointer to it
  std::jmp_buf escape;
};

// The error exit: jumps back to `escape`.
[[noreturn]] inline void EscapeFromLibjpeg(j_common_ptr info) {
  std::longjmp(reinterpret_cast<LibjpegErrors*>(info->err)->escape, 1);
}

// The standard error manager with the escape as its error exit.
inline jpeg_error_mgr* UseLibjpegErrors(LibjpegErrors& errors) {
  jpeg_std_error(&errors.base);
  errors.base.error_exit = EscapeFromLibjpeg;
  return &errors.base;
}

}  // namespace qf
