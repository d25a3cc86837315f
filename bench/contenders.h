#pragma once

#include <string>
#include <vector>

namespace qf::bench {

// A contender as the bench program sees it: a runner program beside it.
struct ContenderInfo {
  std::string name;    // as the table and --only show it
  std::string runner;  // file name of its runner
  bool jpegOnly = false;
  bool wholeIsProgram = false;  // its whole-process round is Quadrafit itself
};

// All contenders this build has, in the order the table shows them.
std::vector<ContenderInfo> AllContenders();

}  // namespace qf::bench
