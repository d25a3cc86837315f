#pragma once

#include <string>

#include "codecs/libjpeg_escape.h"

namespace qf::bench {

// libjpeg's own text for the error that made it escape.
inline std::string LibjpegMessage(j_common_ptr cinfo) {
  char text[JMSG_LENGTH_MAX];
  (*cinfo->err->format_message)(cinfo, text);
  return std::string("libjpeg: ") + text;
}

}  // namespace qf::bench
