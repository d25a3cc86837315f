#pragma once

class QFont;
class QString;

namespace qf {

// Maps the Windows faces that the windows ask for (Tahoma, Impact,
// "ＭＳ Ｐゴシック") onto installed faces that show Latin and Japanese
// text, and last onto the Japanese font the build puts beside the program
// (fonts/QuadrafitGothic.ttf), which holds the windows' fixed texts. Call
// once after the application object exists.
void InstallFontSubstitutes();

// A face at a character height in pixels, as the windows' designs give it.
QFont PixelFont(const QString& face, int pixels, bool bold = false);

}  // namespace qf
