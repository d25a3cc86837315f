#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/win32/gdi_objects.h"
#include "ui/information_presenter.h"
#include "ui/information_view.h"
#include "ui/win32/form.h"
#include "ui/win32/pictures.h"

namespace qf {

// The information window: the controls of InformationWindowLayout(), held
// in the table's order, their messages handed to the InformationPresenter.
// A small tool window shown modally over the settings window.
class TF_inf final : public Form, private InformationView {
 public:
  // Makes the window, hidden, centred over `owner`.
  explicit TF_inf(HWND owner);
  ~TF_inf() override;

  InformationPresenter& presenter() { return presenter_; }

  // Esc, Enter and Space go to the presenter first.
  bool preTranslate(MSG& message) override;

 protected:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  std::optional<LRESULT> handleControlMessage(HWND control, UINT message, WPARAM wParam,
                                              LPARAM lParam) override;

 private:
  struct LinkLook {
    HFONT plain = nullptr;
    HFONT underlined = nullptr;
    bool lit = false;
  };

  void dpiChanged() override;
  void makeFontsAndPicture();
  void createControls();
  // The label or link of that row of InformationWindowLayout().
  HWND addRowLabel(int row, HFONT font, DWORD style = 0);
  void addLink(int row, HFONT plain, HFONT underlined);
  void centreOver(HWND owner);
  // The row of the layout table that `control` was made from; -1 for none.
  int rowOf(HWND control) const;
  // Panel1 with Image1 in it, and the two bevels.
  void paint();

  // InformationView
  void setVersionText(const std::u16string& text) override;
  void showLinkLit(int link, bool lit) override;
  void openLink(std::string_view target, bool fromWindow) override;
  void endShowing(int result) override;

  InformationPresenter presenter_;
  UniqueFont windowFont_;
  UniqueFont underlinedWindowFont_;
  UniqueFont titleFont_;
  UniqueFont mailFont_;
  UniqueFont underlinedMailFont_;
  Picture picture_;
  std::vector<HWND> controls_;   // by row of the layout table; null for drawn ones
  std::vector<LinkLook> links_;  // by row; the links only
};

// The "inf" button's action: makes the information window over `owner`,
// fills in the version of `programFile` (by default the running program's
// own file), shows it modally and releases it after closing. A version
// block without a translation entry shows no window at all.
void OpenInformationWindow(HWND owner);
void OpenInformationWindow(HWND owner, const std::filesystem::path& programFile);

}  // namespace qf
