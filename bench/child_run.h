#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "bench/contenders.h"

namespace qf::bench {

// One timed pass of a contender over a picture set.
struct RoundResult {
  double wallMsPerPicture = 0;
  double cpuMsPerPicture = 0;  // user + system, its own subprocesses included
  double peakMiB = 0;          // the runner's maxrss, or its largest subprocess's
  std::string error;           // empty on success
};

// Runs the contender's runner program: start, one warm-up picture, then the
// whole set timed, every output checked to be an 800 x 600 JPEG.
RoundResult RunRound(const ContenderInfo& contender, const std::vector<std::filesystem::path>& pictures,
                     const std::filesystem::path& outputFolder);

// Peak memory of the contender's runner when it converts nothing: the share
// of its figures that is program start-up and libraries.
double IdlePeakMiB(const ContenderInfo& contender);

}  // namespace qf::bench
