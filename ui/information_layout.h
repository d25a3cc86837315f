#pragma once

#include <string_view>

#include "ui/window_layout.h"

namespace qf {

// The information window `TF_inf`: the OK button `Button1`, the program's
// name, version and rights notice, the maker's e-mail and web links, the
// convertible picture types, the picture panel `Panel1` and two bevels.
const WindowLayout& InformationWindowLayout();

// Rows of InformationWindowLayout().controls.
inline constexpr int kOkButton = 0;      // Button1
inline constexpr int kTitleLabel = 1;    // Label1
inline constexpr int kVersionLabel = 2;  // Label2
inline constexpr int kRightsLabel = 3;   // Label3
inline constexpr int kMailLink = 4;      // Label4
inline constexpr int kWebLink = 5;       // Label5
inline constexpr int kTypesHeading = 6;  // Label6
inline constexpr int kTypesLabel = 7;    // Label7
inline constexpr int kPicturePanel = 8;  // Panel1, holding Image1
inline constexpr int kLinksBevel = 9;    // Bevel1
inline constexpr int kTypesGroove = 10;  // Bevel2

// Image1, the information picture, fills Panel1 inside the panel's frame
// of this many pixels (at 96 DPI) on every side.
inline constexpr int kPicturePanelFrame = 2;

// What the link in `row` opens: a mailto: address or the maker's page.
std::string_view LinkTarget(int row);

}  // namespace qf
