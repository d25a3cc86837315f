#pragma once

class QWidget;

namespace qf {

// The "inf" button's action: creates the information window over `owner`,
// fills in the version, shows it modally and releases it after closing.
void OpenInformationWindow(QWidget* owner);

}  // namespace qf
