#pragma once

#include <QIcon>
#include <QPixmap>

namespace qf {

// The pictures of the windows, drawn from the SVG sources in ui/pictures/.
QPixmap LitLampPicture();    // 13 x 13
QPixmap UnlitLampPicture();  // 13 x 13

// The program icon at 16, 24, 32, 48 and 256 pixels.
QIcon ProgramIcon();

}  // namespace qf
