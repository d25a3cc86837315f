#pragma once

#include <string>

namespace qf {

// The folder that the two operations below take: on Windows the Send To
// folder itself; on Linux the user's data folder, below which each file
// manager keeps its own place (Caja's is in the user's config folder).
// Empty when the system does not say.
std::string SendToFolder();

// Places the shortcut "Quadrafit-<height>-<width>" for preset `presetNumber`
// in `folder`, replacing one of that name; on Linux in the place of every
// file manager that is installed or has its place already. Failures are not
// reported.
void CreateSendToShortcut(int presetNumber, const std::string& folder,
                          const std::string& heightText,
                          const std::string& widthText);

// Removes that shortcut, on Linux from every file manager's place. Failures
// are not reported.
void DeleteSendToShortcut(const std::string& folder,
                          const std::string& heightText,
                          const std::string& widthText);

}  // namespace qf
