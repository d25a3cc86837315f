#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace qf {

// The settings window as its presenter sees it, whichever toolkit draws
// it. Controls are named by their row in SettingsWindowLayout().controls;
// the binding holds its toolkit's controls in that order.
class SettingsView {
 public:
  virtual ~SettingsView() = default;

  // A size field's text (UTF-8).
  virtual std::string text(int field) const = 0;
  virtual void setText(int field, const std::string& text) = 0;
  // A lamp toggle's state; setting it is no click.
  virtual bool isDown(int toggle) const = 0;
  virtual void setDown(int toggle, bool down) = 0;
  // The picture a lamp toggle shows: kLitLamp or kUnlitLamp.
  virtual void showLamp(int toggle, int lamp) = 0;
  // A colour choice's chosen item; -1 for none.
  virtual int itemIndex(int choice) const = 0;
  virtual void setItemIndex(int choice, int index) = 0;
  virtual void enableControl(int control, bool enabled) = 0;
  // Locked size fields take the button face's colour, free ones white.
  virtual void setFieldLocked(int field, bool locked) = 0;

  // A modal error box with one OK button, centred on the screen.
  virtual void showErrorBox(std::string_view title, std::string_view text) = 0;
  virtual void openInformationWindow() = 0;
  virtual void closeWindow() = 0;
  // A failure that left a handler: the program's error box.
  virtual void reportError(std::exception_ptr error) = 0;
};

}  // namespace qf
