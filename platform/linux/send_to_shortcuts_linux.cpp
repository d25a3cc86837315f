#include "presets/send_to_shortcuts.h"

// Placeholder until the desktop entries land.
namespace qf {
std::string SendToFolder() { return {}; }
void CreateSendToShortcut(int, const std::string&, const std::string&, const std::string&) {}
void DeleteSendToShortcut(const std::string&, const std::string&, const std::string&) {}
}  // namespace qf
