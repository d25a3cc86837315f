#pragma once

#include <string>
#include <vector>

#include "bench/child_run.h"

namespace qf::bench {

// A contender's figures over all rounds of one set: medians of the times,
// the highest peak, the first error.
struct Summary {
  std::string name;
  double wallMs = 0;
  double cpuMs = 0;
  double peakMiB = 0;
  std::string error;
};

Summary Summarise(const std::string& name, const std::vector<RoundResult>& rounds);

// Prints one set's table and the ratios, with their targets when the set
// is camera photos (JPEGs).
void PrintTable(const std::string& title, int rounds, bool withTargets,
                const std::vector<Summary>& rows);

}  // namespace qf::bench
