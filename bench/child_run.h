#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "bench/contenders.h"

namespace qf::bench {

// The machine a round gets: one processor, with libvips and ImageMagick
// told to use one thread, or every processor with their default threads.
enum class Section { kOneCpu, kAllCpus };

// One contender's round over a picture set: a fresh process from start to
// exit, as a user waits for it.
struct RoundResult {
  double wholeMsPerPicture = 0;      // the whole process, start-up included
  double inProcessMsPerPicture = 0;  // a warm conversion inside the runner
  double cpuMsPerPicture = 0;        // user + system of the whole process
  double peakMiB = 0;                // its maxrss
  std::string error;                 // empty on success
};

// Runs one round. Quadrafit's whole-process figure comes from `program`,
// a copy of the program with its settings beside it, its in-process one
// from its runner; the others' both from their runner. Every output is
// checked to be an 800 x 600 JPEG.
RoundResult RunRound(const ContenderInfo& contender, const std::vector<std::filesystem::path>& pictures,
                     const std::filesystem::path& outputFolder, const std::filesystem::path& program,
                     Section section);

// The contender's runner once per usable processor, side by side, each
// pinned to its processor and given every n-th picture: what the machine
// gives independent processes, the ceiling for any parallel batch. Whole
// time runs from the first start to the last end; processor time is the
// sum, peak memory the largest single process.
RoundResult RunRoundOnEveryProcessor(const ContenderInfo& contender,
                                     const std::vector<std::filesystem::path>& pictures,
                                     const std::filesystem::path& outputFolder);

// Peak memory of the contender's process when it converts nothing: the
// share of its figures that is program start-up and libraries.
double IdlePeakMiB(const ContenderInfo& contender, const std::filesystem::path& program);

}  // namespace qf::bench
