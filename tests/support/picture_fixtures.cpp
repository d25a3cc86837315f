#include "tests/support/picture_fixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace qf {

std::vector<std::uint8_t> ReadPictureFixture(const std::string& name) {
  std::ifstream in(std::string(QF_FIXTURES_DIR) + "/pictures/" + name, std::ios::binary);
  EXPECT_TRUE(in) << "missing fixture " << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace qf
