// Build step: writes a C++ source that puts the program's version block
// into its own ELF section of the program file.
//   make_version_source <language> <code page> <file version> <output.cpp>
// Language and code page are numbers as C reads them ("0x0411").
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "base/app_error.h"
#include "formats/version_block.h"

namespace {

std::uint16_t ParseWord(const std::string& text) {
  std::size_t used = 0;
  const unsigned long value = std::stoul(text, &used, 0);
  if (used != text.size() || value > 0xFFFF) throw qf::AppError("Not a 16-bit number: " + text);
  return static_cast<std::uint16_t>(value);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: make_version_source <language> <code page> <file version> <output.cpp>\n";
    return 2;
  }
  try {
    const auto block = qf::BuildVersionBlock(
        qf::ProgramVersionContent(ParseWord(argv[1]), ParseWord(argv[2]), argv[3]));
    std::ofstream out(argv[4], std::ios::trunc);
    out << "// Generated at build time: the program's version information.\n"
        << "[[gnu::used, gnu::section(\"" << qf::kVersionSectionName << "\")]]\n"
        << "alignas(4) extern const unsigned char qf_version_block[] = {";
    for (std::size_t i = 0; i < block.size(); ++i) {
      out << (i % 16 == 0 ? "\n   " : "") << ' ' << static_cast<unsigned>(block[i]) << ',';
    }
    out << "\n};\n";
    if (!out.flush()) throw qf::AppError(std::string("Cannot write ") + argv[4]);
  } catch (const std::exception& error) {
    std::cerr << "make_version_source: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
