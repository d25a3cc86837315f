#pragma once

#include <string>

namespace qf {

// The folder whose entries the file manager lists under "Send To".
std::string SendToFolder();

// Places the shortcut "Quadrafit-<height>-<width>" for preset `presetNumber`
// in `folder`, replacing one of that name. Failures are not reported.
void CreateSendToShortcut(int presetNumber, const std::string& folder,
                          const std::string& heightText,
                          const std::string& widthText);

// Removes that shortcut. Failures are not reported.
void DeleteSendToShortcut(const std::string& folder,
                          const std::string& heightText,
                          const std::string& widthText);

}  // namespace qf
