#pragma once

#include <filesystem>
#include <memory>

#include "bench/box.h"

namespace qf::bench {

// One way of turning pictures into fitted 800 x 600 JPEGs. Each contender
// is a runner program of its own (bench/runner.cpp), so that it starts as a
// batch tool does, with only its own libraries loaded and a fresh heap, and
// so that its peak memory is its own.
class Contender {
 public:
  virtual ~Contender() = default;
  // Runs once before the first picture.
  virtual void start() {}
  // Converts one picture and returns the path of the JPEG it wrote.
  // Throws std::exception on failure.
  virtual std::filesystem::path convert(const std::filesystem::path& source,
                                        const std::filesystem::path& outputFolder) = 0;
};

// Defined once in each runner program: the contender it runs.
std::unique_ptr<Contender> MakeContender();

}  // namespace qf::bench
