#pragma once

namespace qf::bench {

// What a runner sends back through its pipe.
struct RunnerReport {
  double warmMsPerPicture = 0;  // the pictures after the first, which warms up
  char error[512] = {};
};

}  // namespace qf::bench
