// The version block as read from a program file: every lookup the program
// makes, over blocks it did not write.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "formats/version_query.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> block(data, size);
  (void)qf::VersionBlockLength(block);
  (void)qf::FindVersionValue(block, "\\");
  const qf::VersionValue translation = qf::FindVersionValue(block, "\\VarFileInfo\\Translation");
  const auto first = qf::FirstTranslation(translation);
  if (!first) return 0;
  const std::string prefix = "\\StringFileInfo\\" + qf::StringTableKey(*first) + "\\";
  for (const char* name : {"FileVersion", "ProductName", "CompanyName", "FileDescription"}) {
    (void)qf::VersionText(qf::FindVersionValue(block, prefix + name));
  }
  return 0;
}
