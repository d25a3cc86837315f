#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <string_view>

#include "ui/window_layout.h"

namespace qf {

// A layout table's text (UTF-8) as Qt's.
inline QString LayoutText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A layout table's font.
QFont LayoutFont(const ControlFont& font);

// A layout table's place as Qt's rectangle.
inline QRect LayoutRect(const ControlPlace& place) {
  return {place.left, place.top, place.width, place.height};
}

}  // namespace qf
