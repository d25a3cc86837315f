#pragma once

#include <cstdint>
#include <span>

namespace qf {

// The PNG files of ui/win32/pictures/, built into the program by CMake.
extern const std::span<const std::uint8_t> kLampLitPng;
extern const std::span<const std::uint8_t> kLampUnlitPng;
extern const std::span<const std::uint8_t> kInformationPng;

}  // namespace qf
