#pragma once

#include <QIcon>
#include <QPixmap>

namespace qf {

// The pictures of the windows, drawn from the SVG sources in ui/pictures/.
QPixmap LitLampPicture();    // 13 x 13
QPixmap UnlitLampPicture();  // 13 x 13

// The program icon, drawn at whatever size a window asks for.
QIcon ProgramIcon();

}  // namespace qf
