#pragma once

#include <string>

namespace qf {

// The file managers' Send To menu as the lamp toggles change it.
class SendToMenu {
 public:
  virtual ~SendToMenu() = default;
  // Adds the entry "Quadrafit-<height>-<width>" for preset n.
  virtual void add(int presetNumber, const std::string& heightText,
                   const std::string& widthText) = 0;
  virtual void remove(const std::string& heightText, const std::string& widthText) = 0;
};

// The user's own Send To menu (SendToFolder and the shortcuts there).
SendToMenu& UserSendToMenu();

}  // namespace qf
