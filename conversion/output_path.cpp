#include "conversion/output_path.h"

namespace qf {

std::string OutputPathFor(std::string_view source, std::int32_t boxHeight,
                          std::int32_t boxWidth) {
  const std::size_t separator = source.find_last_of(kFolderSeparators);
  const std::size_t nameStart = separator == std::string_view::npos ? 0 : separator + 1;
  std::string_view stem = source;
  const std::size_t dot = source.find_last_of('.');
  if (dot != std::string_view::npos && dot >= nameStart) stem = source.substr(0, dot);

  std::string path(stem);
  path += '_';
  path += std::to_string(boxHeight);
  path += '-';
  path += std::to_string(boxWidth);
  path += ".jpg";
  return path;
}

}  // namespace qf
