#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qf {

// "Quadrafit-" + height text + "-" + width text, the texts as they stand.
// Nothing when the texts could take the name out of its folder or onto a
// file it does not own: the texts come from a settings file anyone can edit.
std::optional<std::string> SendToShortcutName(const std::string& heightText,
                                              const std::string& widthText);

// The shortcut file in `folder`, with `extension` (".desktop", ".lnk").
// Nothing when the name is refused or the folder is not an absolute path,
// so that create and delete touch no file at all then.
std::optional<std::filesystem::path> SendToShortcutPath(
    const std::string& folder, const std::string& heightText,
    const std::string& widthText, std::string_view extension);

}  // namespace qf
