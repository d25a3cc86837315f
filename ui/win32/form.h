#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/window_layout.h"

namespace qf {

// A top-level window of the program with named child controls, behaving
// as a dialog does: Tab and Shift+Tab walk the controls that take the
// keyboard (in the order they were added), Enter or Space click a focused
// push button, and the control that had the focus gets it back when the
// window is active again. It is laid out at the DPI of the display it is
// on: every size and place given to it at 96 DPI is scaled by ScaledToDpi,
// and when the window moves to a display of another DPI it lays itself out
// anew for that one. Derived windows handle their messages in
// handleMessage and those of the controls they hand to subclass() in
// handleControlMessage.
class Form {
 public:
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
  virtual ~Form();

  HWND handle() const { return window_; }
  // The form whose window `window` is; null for any other window.
  static Form* OfWindow(HWND window);

  // The control named `name` ("Edit1", "BitBtn2", ...); throws
  // std::out_of_range when the window has none of that name.
  HWND FindComponent(std::wstring_view name) const;
  // The name of one of this window's controls; empty for any other window.
  std::wstring NameOf(HWND control) const;

  // The window's own handling of keyboard messages taken from the queue;
  // true when it has used the message, which then goes no further.
  virtual bool preTranslate(MSG& message);

  // Shows the window over its owner, which takes no input meanwhile, and
  // handles messages until endModal; returns the result given there, or
  // kCancelResult when the program is ending.
  int ShowModal();
  static constexpr int kCancelResult = 2;

 protected:
  Form() = default;

  // Makes the window, hidden, with a client area of `clientSize` at 96 DPI.
  void createWindow(const wchar_t* className, const wchar_t* caption, DWORD style,
                    DWORD exStyle, HWND owner, SIZE clientSize);

  // The DPI the window is laid out at: its display's.
  int dpi() const { return dpi_; }
  // `pixels` at 96 DPI as pixels of this window.
  int scaled(int pixels) const;
  RECT scaledRect(const ControlPlace& place) const;
  // Destroys the window and its controls; derived windows call it first in
  // their destructors, while the fonts their controls use still exist.
  void destroyWindow();

  // Adds a named child control at `place` (at 96 DPI); those that take the
  // keyboard follow one another in the order of adding.
  HWND addControl(std::wstring name, const wchar_t* windowClass, const wchar_t* text,
                  DWORD style, DWORD exStyle, const ControlPlace& place, HFONT font);
  // Adds a label: text without mnemonic prefixes, sized to the text in its
  // font and never smaller than `place`; `style` adds static styles.
  HWND addLabel(std::wstring name, const wchar_t* text, const ControlPlace& place, HFONT font,
                DWORD style = 0);
  // A label's new text; the label grows when the text needs more room.
  void setLabelText(HWND label, const std::wstring& text);
  // Before `control` is disabled: when it, or a control inside it, holds
  // the keyboard, the keyboard moves on to the next control in keyboard
  // order that takes it, as a dialog does; with none left the window
  // itself takes it, so that keys still reach the window as ordinary keys.
  void handOnFocus(HWND control);
  // Routes the control's messages through handleControlMessage first.
  void subclass(HWND control);

  void endModal(int result) { modalResult_ = result; }

  // The window has moved to a display of another DPI, which dpi() now
  // gives: the derived window makes its fonts and pictures for it and hands
  // them to its controls. The window then places every control anew and
  // takes the size Windows suggests.
  virtual void dpiChanged() {}

  virtual LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // A subclassed control's message; nothing lets the control handle it.
  virtual std::optional<LRESULT> handleControlMessage(HWND control, UINT message,
                                                      WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
  void growToText(HWND label, const std::wstring& text);
  SIZE outerSizeAt(int dpi) const;
  void layOutAgain(int dpi, const RECT& suggested);

  struct Placed {
    HWND control;
    ControlPlace place;  // at 96 DPI
    bool label;   // grows to its text
  };

  HWND window_ = nullptr;
  HWND lastFocus_ = nullptr;
  std::optional<int> modalResult_;
  std::map<std::wstring, HWND, std::less<>> controls_;
  std::vector<Placed> placed_;
  SIZE client_ = {};  // at 96 DPI
  int dpi_ = 96;
};

// The text of any window or control.
std::wstring WindowText(HWND window);

}  // namespace qf
