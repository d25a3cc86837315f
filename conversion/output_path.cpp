#include "conversion/output_path.h"

#include "base/path_text.h"

namespace qf {

std::string OutputPathFor(std::string_view source, std::int32_t boxHeight,
                          std::int32_t boxWidth) {
  std::string path(source.substr(0, source.size() - ExtensionOf(source).size()));
  path += '_';
  path += std::to_string(boxHeight);
  path += '-';
  path += std::to_string(boxWidth);
  path += ".jpg";
  return path;
}

}  // namespace qf
