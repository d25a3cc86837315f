#pragma once

namespace qf {

// Maps the Windows faces that the windows ask for (Tahoma, Impact,
// "ＭＳ Ｐゴシック") onto installed faces that show Latin and Japanese
// text. Call once after the application object exists.
void InstallFontSubstitutes();

}  // namespace qf
