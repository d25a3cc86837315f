#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "bench/contender.h"

namespace qf::bench {

// One timed pass of a contender over a picture set.
struct RoundResult {
  double wallMsPerPicture = 0;
  double cpuMsPerPicture = 0;  // user + system, its own subprocesses included
  double peakMiB = 0;          // the child's maxrss, or its largest subprocess's
  std::string error;           // empty on success
};

// Runs `contender` in a fresh child process: start, one warm-up picture,
// then the whole set timed. Checks that every output is an 800 x 600 JPEG.
RoundResult RunRound(Contender& contender, const std::vector<std::filesystem::path>& pictures,
                     const std::filesystem::path& outputFolder);

// Peak memory of a child that does nothing: the share of every figure that
// is the bench program itself.
double IdleChildPeakMiB();

}  // namespace qf::bench
