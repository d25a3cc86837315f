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

std::filesystem::path PathFromUtf8(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string Utf8Of(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace qf
