#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qf {

// The bytes of a small test picture from tests/fixtures/pictures.
std::vector<std::uint8_t> ReadPictureFixture(const std::string& name);

}  // namespace qf
