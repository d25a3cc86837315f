#pragma once

namespace qf::bench {

// What a runner sends back through its pipe.
struct RunnerReport {
  double wallMs = 0;
  double cpuMs = 0;
  char error[512] = {};
};

}  // namespace qf::bench
