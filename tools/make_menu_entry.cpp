// Install step: prints the application menu's entry for the program
// installed at the given path, quoted by the same code as the Send To
// entries the program writes itself.
//   make_menu_entry <installed program path>
#include <iostream>

#include "base/path_text.h"
#include "formats/desktop_entry.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_menu_entry <installed program path>\n";
    return 2;
  }
  std::cout << qf::ApplicationMenuEntry(qf::PathFromUtf8(argv[1]));
  return std::cout.flush() ? 0 : 1;
}
