#pragma once

#include <string>
#include <vector>

#include "bench/child_run.h"

namespace qf::bench {

// A contender's figures over all rounds of one set and section: medians
// of the times, the highest peak, the first error.
struct Summary {
  std::string name;
  double wholeMs = 0;
  double inProcessMs = 0;
  double cpuMs = 0;
  double peakMiB = 0;
  std::string error;
};

Summary Summarise(const std::string& name, const std::vector<RoundResult>& rounds);

// Prints one section's table; "x floor" compares whole processes.
void PrintTable(const std::string& title, const std::vector<Summary>& rows);

// The row of `name`, or null when it is missing or failed.
const Summary* Find(const std::vector<Summary>& rows, const std::string& name);

// Prints "slow / fast" of whole-process times (and of processor times),
// with its target when `target` is above 0.
void PrintRatio(const std::string& label, const Summary* slow, const Summary* fast, bool atMost,
                double target);

}  // namespace qf::bench
