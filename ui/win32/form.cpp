#include "ui/win32/form.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "app/win32/window_class.h"
#include "ui/dpi_scale.h"
#include "ui/win32/dpi.h"

namespace qf {
namespace {

constexpr wchar_t kControlProcProperty[] = L"QfControlProc";
// Control identifiers start above those that dialog keys send (IDOK, IDCANCEL).
constexpr int kFirstControlId = 100;
// The program icon in the program file's resources.
constexpr int kProgramIconId = 1;

HINSTANCE ProgramInstance() { return GetModuleHandleW(nullptr); }

// A creation that fails says why, by the system's error code.
std::runtime_error CreationFailure(const char* what) {
  const DWORD code = GetLastError();  // before anything else can change it
  return std::runtime_error(std::string(what) + " (error " + std::to_string(code) + ")");
}

bool IsPushButton(HWND window) {
  wchar_t className[16] = {};
  if (!window || !GetClassNameW(window, className, 16)) return false;
  const LONG type = GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK;
  return CompareStringOrdinal(className, -1, L"Button", -1, TRUE) == CSTR_EQUAL &&
         (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

}  // namespace

std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

Form::~Form() { destroyWindow(); }

void Form::destroyWindow() {
  if (window_) DestroyWindow(window_);
}

void Form::createWindow(const wchar_t* className, const wchar_t* caption, DWORD style,
                        DWORD exStyle, HWND owner, SIZE clientSize) {
  RegisterWindowClass(className, WindowProc, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1),
                      LoadIconW(ProgramInstance(), MAKEINTRESOURCEW(kProgramIconId)));
  client_ = clientSize;
  CreateWindowExW(exStyle, className, caption, style, CW_USEDEFAULT, CW_USEDEFAULT,
                  clientSize.cx, clientSize.cy, owner, nullptr, ProgramInstance(), this);
  if (!window_) throw CreationFailure("window not created");
  // Only the window knows which display it is on.
  dpi_ = WindowDpi(window_);
  SetLayoutDpi(window_, dpi_);
  const SIZE outer = outerSizeAt(dpi_);
  SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE Form::outerSizeAt(int dpi) const {
  const SIZE client = {ScaledToDpi(client_.cx, dpi), ScaledToDpi(client_.cy, dpi)};
  return OuterSizeAtDpi(client, static_cast<DWORD>(GetWindowLongW(window_, GWL_STYLE)),
                        static_cast<DWORD>(GetWindowLongW(window_, GWL_EXSTYLE)), dpi);
}

int Form::scaled(int pixels) const { return ScaledToDpi(pixels, dpi_); }

RECT Form::scaledRect(const ControlPlace& place) const { return ScaledRect(place, dpi_); }

HWND Form::addControl(std::wstring name, const wchar_t* windowClass, const wchar_t* text,
                      DWORD style, DWORD exStyle, const ControlPlace& place, HFONT font) {
  const auto id = static_cast<INT_PTR>(kFirstControlId + controls_.size());
  const RECT at = scaledRect(place);
  HWND control = CreateWindowExW(exStyle, windowClass, text, WS_CHILD | WS_VISIBLE | style,
                                 at.left, at.top, at.right - at.left, at.bottom - at.top, window_,
                                 reinterpret_cast<HMENU>(id), ProgramInstance(), nullptr);
  if (!control) throw CreationFailure("control not created");
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  controls_.emplace(std::move(name), control);
  placed_.push_back({control, place, false});
  return control;
}

HWND Form::addLabel(std::wstring name, const wchar_t* text, const ControlPlace& place, HFONT font,
                    DWORD style) {
  HWND label =
      addControl(std::move(name), L"STATIC", text, SS_LEFT | SS_NOPREFIX | style, 0, place, font);
  placed_.back().label = true;
  growToText(label, text);
  return label;
}

void Form::setLabelText(HWND label, const std::wstring& text) {
  SetWindowTextW(label, text.c_str());
  growToText(label, text);
}

void Form::growToText(HWND label, const std::wstring& text) {
  HDC dc = GetDC(label);
  const HGDIOBJ previous =
      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(label, WM_GETFONT, 0, 0)));
  RECT needed = {};
  DrawTextW(dc, text.c_str(), -1, &needed, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, previous);
  ReleaseDC(label, dc);
  RECT now = {};
  GetClientRect(label, &now);
  SetWindowPos(label, nullptr, 0, 0, std::max(now.right, needed.right),
               std::max(now.bottom, needed.bottom), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::handOnFocus(HWND control) {
  HWND focus = GetFocus();
  if (!focus || (focus != control && !IsChild(control, focus))) return;
  const auto inside = [control](HWND at) { return at == control || IsChild(control, at); };
  HWND next = focus;
  // At most one lap of the window's controls.
  for (size_t stops = 0; stops <= controls_.size() && next && inside(next); ++stops) {
    next = GetNextDlgTabItem(window_, next, FALSE);
  }
  SetFocus(next && !inside(next) ? next : window_);
}

void Form::subclass(HWND control) {
  const LONG_PTR original =
      SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ControlProc));
  SetPropW(control, kControlProcProperty, reinterpret_cast<HANDLE>(original));
}

HWND Form::FindComponent(std::wstring_view name) const {
  const auto found = controls_.find(name);
  if (found == controls_.end()) {
    throw std::out_of_range("no control of that name");
  }
  return found->second;
}

Form* Form::OfWindow(HWND window) {
  if (!window ||
      GetWindowLongPtrW(window, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&Form::WindowProc)) {
    return nullptr;
  }
  return reinterpret_cast<Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

std::wstring Form::NameOf(HWND control) const {
  for (const auto& [name, handle] : controls_) {
    if (handle == control) return name;
  }
  return {};
}

bool Form::preTranslate(MSG& message) {
  if (!window_ || (message.hwnd != window_ && !IsChild(window_, message.hwnd))) return false;
  if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN) {
    // Only dialogs' own procedure sends Enter to a focused button; here
    // the button is clicked as Space would click it.
    HWND focus = GetFocus();
    if (IsPushButton(focus)) {
      SendMessageW(focus, BM_CLICK, 0, 0);
      return true;
    }
  }
  return IsDialogMessageW(window_, &message);
}

int Form::ShowModal() {
  HWND owner = GetWindow(window_, GW_OWNER);
  if (owner) EnableWindow(owner, FALSE);
  modalResult_.reset();
  ShowWindow(window_, SW_SHOW);
  MSG message = {};
  bool quitting = false;
  while (!modalResult_ && window_) {
    if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
      quitting = true;
      break;
    }
    if (!preTranslate(message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  // The owner takes input again before this window goes, so that it is
  // the one activated.
  if (owner) EnableWindow(owner, TRUE);
  if (window_) ShowWindow(window_, SW_HIDE);
  // The end request belongs to the outer loop.
  if (quitting) PostQuitMessage(static_cast<int>(message.wParam));
  return modalResult_.value_or(kCancelResult);
}

void Form::layOutAgain(int dpi, const RECT& suggested) {
  dpi_ = dpi;
  SetLayoutDpi(window_, dpi_);
  dpiChanged();
  for (const Placed& placed : placed_) {
    const RECT at = scaledRect(placed.place);
    SetWindowPos(placed.control, nullptr, at.left, at.top, at.right - at.left, at.bottom - at.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (placed.label) growToText(placed.control, WindowText(placed.control));
  }
  SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(window_, nullptr, TRUE);
}

LRESULT Form::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETDPISCALEDSIZE) {
    // The size for the new display is the client area scaled, not the
    // whole window scaled: the frame scales by its own rule.
    *reinterpret_cast<SIZE*>(lParam) = outerSizeAt(static_cast<int>(wParam));
    return TRUE;
  }
  if (message == WM_DPICHANGED) {
    layOutAgain(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
    return 0;
  }
  if (message == WM_ACTIVATE) {
    if (LOWORD(wParam) == WA_INACTIVE) {
      HWND focus = GetFocus();
      if (focus && IsChild(window_, focus)) lastFocus_ = focus;
    } else if (!HIWORD(wParam)) {
      const bool keep = lastFocus_ && IsWindow(lastFocus_) && IsChild(window_, lastFocus_) &&
                        IsWindowEnabled(lastFocus_);
      HWND focus = keep ? lastFocus_ : GetNextDlgTabItem(window_, nullptr, FALSE);
      if (focus) SetFocus(focus);
    }
    return 0;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

std::optional<LRESULT> Form::handleControlMessage(HWND, UINT, WPARAM, LPARAM) {
  return std::nullopt;
}

LRESULT CALLBACK Form::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Form* form = nullptr;
  if (message == WM_NCCREATE) {
    form = static_cast<Form*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    form->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  } else {
    form = reinterpret_cast<Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  }
  if (!form) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    RemoveLayoutDpi(window);
    form->window_ = nullptr;
    form->lastFocus_ = nullptr;
    form->controls_.clear();
    form->placed_.clear();
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return form->handleMessage(message, wParam, lParam);
}

LRESULT CALLBACK Form::ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto original = reinterpret_cast<WNDPROC>(GetPropW(control, kControlProcProperty));
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    RemovePropW(control, kControlProcProperty);
    return CallWindowProcW(original, control, message, wParam, lParam);
  }
  auto* form = reinterpret_cast<Form*>(GetWindowLongPtrW(GetParent(control), GWLP_USERDATA));
  if (form) {
    if (const auto handled = form->handleControlMessage(control, message, wParam, lParam)) {
      return *handled;
    }
  }
  return CallWindowProcW(original, control, message, wParam, lParam);
}

}  // namespace qf
