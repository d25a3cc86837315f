#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace qf {

// What the information window shows of the version block that a program
// file carries: "No Ver Info" when it has none; the FileVersion string of
// its first translation when there is one; the designed text otherwise.
// A block without any translation entry means no window at all.
struct VersionLabel {
  bool showWindow = true;
  std::optional<std::u16string> text;  // none: the label keeps its designed text
};

VersionLabel ReadVersionLabel(const std::filesystem::path& programFile);

}  // namespace qf
