#pragma once

#include <cstdint>
#include <filesystem>

namespace qf::bench {

// Writes a photo-like JPEG (sky and ground gradients, textured surfaces,
// hard-edged shapes and a little sensor noise) so that it compresses about
// as densely as a camera picture; flat test colours would make decoding
// look far cheaper than it is. The same seed gives the same picture. With
// `progressiveCopy` the same pixels are also written there as a progressive
// JPEG, as many photos on the web come.
void WriteSyntheticPhoto(const std::filesystem::path& path, int width, int height,
                         std::uint32_t seed, int quality = 92,
                         const std::filesystem::path& progressiveCopy = {});

}  // namespace qf::bench
