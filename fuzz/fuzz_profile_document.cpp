// The settings file as read from disk: parsed, asked, changed and written
// back, then read again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/profile_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The first line of the input names the section, key and value to set.
  const std::size_t split = bytes.find('\n');
  const std::string_view request = split == std::string_view::npos ? std::string_view() : bytes.substr(0, split);
  const std::string_view file = split == std::string_view::npos ? bytes : bytes.substr(split + 1);
  const std::size_t third = request.size() / 3;
  const std::string_view section = request.substr(0, third);
  const std::string_view key = request.substr(third, third);
  const std::string_view value = request.substr(2 * third);

  qf::ProfileDocument document = qf::ProfileDocument::Parse(file);
  (void)document.value(section, key);
  if (document.set(section, key, value)) {
    (void)qf::ProfileDocument::Parse(document.bytes()).value(section, key);
  }
  return 0;
}
