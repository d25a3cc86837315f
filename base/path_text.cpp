#include "base/path_text.h"

namespace qf {

std::string_view FileNameOf(std::string_view path) {
  const auto separator = path.find_last_of(kFolderSeparators);
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::string_view ExtensionOf(std::string_view path) {
  const auto dot = FileNameOf(path).rfind('.');
  return dot == std::string_view::npos ? std::string_view{} : FileNameOf(path).substr(dot);
}

}  // namespace qf
