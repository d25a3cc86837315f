#pragma once

#include <filesystem>
#include <string>

namespace qf {

// What a Send To entry runs and shows, whichever file manager lists it.
struct SendToEntry {
  std::string name;                 // "Quadrafit-600-800"
  std::filesystem::path program;    // full path of the program file
  int presetNumber = 1;             // passed as "-<n>"
  std::filesystem::path icon;       // left out when empty
};

// The preset argument the entry passes before the files: "-<n>".
inline std::string PresetArgument(const SendToEntry& entry) {
  std::string argument = "-";
  return argument += std::to_string(entry.presetNumber);
}

}  // namespace qf
