#include "ui/inf.h"

// Placeholder until the information window lands.
namespace qf {
void OpenInformationWindow(QWidget*) {}
}  // namespace qf
