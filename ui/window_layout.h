#pragma once

#include <span>
#include <string_view>

namespace qf {

// What a window's controls are, as both editions build them: one table per
// window, one row per control. Places are in pixels at 96 DPI, in the
// client area; a binding that scales for another DPI scales these.

enum class ControlKind {
  kLabel,         // static text that grows to the right with its text
  kSizeField,     // one-line text field, centred, digits only
  kLampToggle,    // flat toggle showing a lamp, never takes the keyboard
  kColourChoice,  // radio buttons side by side in an untitled frame
  kButton,        // push button; Enter and Space click it when focused
  kLink,          // a label that lights up while hovered and opens an address when clicked
  kPicturePanel,  // a sunken silver panel with the information picture inside, 2 pixels in
  kBevel,         // a lowered outline; 2 pixels high it is a groove
  kRaisedPanel,   // a raised double bevel that the window's other controls sit on
  kProgressBar,   // a smooth bar that a step past its maximum starts over
};

struct ControlPlace {
  int left;
  int top;
  int width;
  int height;
};

struct ControlFont {
  std::string_view face;
  int pixels;  // cell height
  bool bold = false;
  bool japanese = false;  // a Japanese face, which Windows finds by its character set
};

// The face of every window of the program.
inline constexpr std::string_view kWindowFace = "Tahoma";

struct ControlLayout {
  std::string_view name;  // the control's name in the design: "Edit1", "BitBtn2"...
  ControlKind kind;
  ControlPlace place;
  std::string_view text;  // UTF-8; empty for controls without a caption
  ControlFont font;
  int tabOrder = -1;  // its stop in the keyboard's walk, from 0; -1 for none
  std::span<const std::string_view> items = {};  // a colour choice's items, left to right
  std::string_view hint = {};                    // the tooltip
};

struct WindowSize {
  int width;
  int height;
};

struct WindowLayout {
  std::string_view name;     // the window's name in the design: "F_main"
  std::string_view caption;  // the title bar's text
  WindowSize client;         // the client area; each system puts its own frame around it
  ControlFont font;          // the window's own font, which its buttons take
  std::span<const ControlLayout> controls;
};

}  // namespace qf
