#pragma once

#include <windows.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "app/win32/gdi_objects.h"
#include "ui/win32/form.h"
#include "ui/win32/pictures.h"

namespace qf {

// The information window: picture, program name, file version, the maker's
// contact links and the convertible picture types. A small tool window
// shown modally over the settings window; the OK button, Enter on it and
// the close box close it, Esc does not.
class TF_inf final : public Form {
 public:
  // Makes the window, hidden, centred over `owner`.
  explicit TF_inf(HWND owner);
  ~TF_inf() override;

  // The version label's text in place of the designed one.
  void setVersionText(const std::wstring& text);

  void Button1Click(HWND Sender);
  // Shared by the e-mail link (Label4) and the web link (Label5).
  void LabelClick(HWND Sender);
  void LabelMouseEnter(HWND Sender);
  void LabelMouseLeave(HWND Sender);

 protected:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  std::optional<LRESULT> handleControlMessage(HWND control, UINT message, WPARAM wParam,
                                              LPARAM lParam) override;

 private:
  struct LinkLook {
    HFONT plain;
    HFONT underlined;
    bool hot = false;
  };

  void CreateControls();
  // The label or link of that row of InformationWindowLayout().
  HWND AddLabel(int row, HFONT font, DWORD style = 0);
  void AddLink(int row, HFONT plain, HFONT underlined);
  void CentreOver(HWND owner);
  // Panel1 with Image1 in it, and the two bevels.
  void Paint();

  UniqueFont windowFont_;
  UniqueFont underlinedWindowFont_;
  UniqueFont titleFont_;
  UniqueFont mailFont_;
  UniqueFont underlinedMailFont_;
  Picture picture_;
  std::map<HWND, LinkLook> links_;
};

// The "inf" button's action: makes the information window over `owner`,
// fills in the version of `programFile` (by default the running program's
// own file), shows it modally and releases it after closing. A version
// block without a translation entry shows no window at all.
void OpenInformationWindow(HWND owner);
void OpenInformationWindow(HWND owner, const std::filesystem::path& programFile);

}  // namespace qf
