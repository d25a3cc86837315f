#pragma once

#include <filesystem>

#include "ui/information_view.h"

namespace qf {

// The keys a dialog gives meaning to.
enum class DialogKey { kEscape,
                       kEnter,
                       kSpace };

// What the information window does, over any toolkit's drawing of it: the
// version label shows what the program file's version block says, the two
// links light up while hovered and open the maker's mail address and web
// page, and only the OK button, Enter or Space on it and the close box
// close the window; Esc does nothing, as there is no cancel button.
class InformationPresenter {
 public:
  explicit InformationPresenter(InformationView& view);

  // The result of the modal showing however the window is closed (cancel).
  static constexpr int kClosedResult = 2;

  // The opening (`BitBtn1Click` of the settings window): puts what the
  // version block of `programFile` says into the version label. Returns
  // false when the window is not to be shown at all, for a version block
  // without a translation entry.
  bool open(const std::filesystem::path& programFile);

  void okClicked();        // `Button1Click`
  void closeBoxClicked();  // the title bar's close box
  // A key pressed while the control in row `focused` holds the keyboard
  // (-1: none does); true when the window used it, and then it goes no
  // further.
  bool keyPressed(DialogKey key, int focused);
  void linkClicked(int link);  // `LabelClick`
  void linkEntered(int link);  // `LabelMouseEnter`
  void linkLeft(int link);     // `LabelMouseLeave`

 private:
  InformationView& view_;
};

}  // namespace qf
