#include <QApplication>

#include "ui/main.h"

// Placeholder until program start lands.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::vector<std::string> arguments(argv + 1, argv + argc);
  qf::F_main = new qf::TF_main(arguments);
  return 0;
}
