#pragma once

#include <string>
#include <string_view>

namespace qf {

// The information window as its presenter sees it, whichever toolkit draws
// it. Controls are named by their row in InformationWindowLayout().controls.
class InformationView {
 public:
  virtual ~InformationView() = default;

  // The version label's text in place of the designed one; the label grows
  // to it.
  virtual void setVersionText(const std::u16string& text) = 0;
  // A link lit while hovered: blue and underlined only; unlit: plain, in
  // the window-text colour. Its face and size stay either way.
  virtual void showLinkLit(int link, bool lit) = 0;
  // Hands `target` to the system's handler for it (the mail program or the
  // web browser); with `fromWindow` the window is the owner of what opens.
  // A handler that cannot be started is not reported.
  virtual void openLink(std::string_view target, bool fromWindow) = 0;
  // Ends the modal showing with `result`.
  virtual void endShowing(int result) = 0;
};

}  // namespace qf
