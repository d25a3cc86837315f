#include "ui/send_to_menu.h"

#include "system/send_to_shortcuts.h"

namespace qf {
namespace {

class UserMenu final : public SendToMenu {
 public:
  void add(int presetNumber, const std::string& heightText, const std::string& widthText) override {
    CreateSendToShortcut(presetNumber, SendToFolder(), heightText, widthText);
  }
  void remove(const std::string& heightText, const std::string& widthText) override {
    DeleteSendToShortcut(SendToFolder(), heightText, widthText);
  }
};

}  // namespace

SendToMenu& UserSendToMenu() {
  static UserMenu menu;
  return menu;
}

}  // namespace qf
