#pragma once

#include <csetjmp>

#include <cstdio>  // jpeglib.h needs FILE first
#include <jpeglib.h>

namespace qf::bench {

// libjpeg's error manager with an exit that jumps back to a setjmp in the
// calling C++ frame, so that no exception ever crosses libjpeg's C frames.
struct ErrorJump {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// The error exit: keeps libjpeg's message and jumps.
inline void JumpOut(j_common_ptr cinfo) {
  auto* error = reinterpret_cast<ErrorJump*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, error->message);
  std::longjmp(error->jump, 1);
}

// Points a compressor's or decompressor's `err` at `error`, with the
// jumping exit.
template <class Info>
void UseErrorJump(Info& cinfo, ErrorJump& error) {
  cinfo.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JumpOut;
}

}  // namespace qf::bench
