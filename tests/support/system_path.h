#pragma once

#include <algorithm>
#include <string>

namespace qf::test {

// A path written with "/" turned into the system's own separator, so that
// one table of paths serves the tests of both editions.
inline std::string SystemPath(std::string path) {
#ifdef _WIN32
  std::replace(path.begin(), path.end(), '/', '\\');
#endif
  return path;
}

}  // namespace qf::test
