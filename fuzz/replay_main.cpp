// The main of a fuzz target in a build without a fuzzing engine: runs each
// input once, every file named and every file in each folder named, so that
// every build compiles the targets and its tests replay their seeds and the
// crashers. A crash ends the run. With -bounded (given first), so does an
// input that takes longer than kTimeBound or grows the peak memory by more
// than kMemoryGrowthBoundKb, as no crasher may: the bounds are generous, to
// tell a hang or a runaway allocation from a slow machine; the real figures
// come from the benchmark.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "fuzz/peak_memory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

constexpr auto kTimeBound = std::chrono::seconds(5);
constexpr long kMemoryGrowthBoundKb = 300 * 1024;

std::vector<fs::path> Inputs(int first, int argc, char** argv) {
  std::vector<fs::path> inputs;
  for (int i = first; i < argc; ++i) {
    const fs::path named = argv[i];
    if (!fs::is_directory(named)) {
      inputs.push_back(named);
      continue;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(named)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    inputs.insert(inputs.end(), files.begin(), files.end());
  }
  return inputs;
}

std::vector<std::uint8_t> Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const bool bounded = argc > 1 && std::string(argv[1]) == "-bounded";
    const std::vector<fs::path> inputs = Inputs(bounded ? 2 : 1, argc, argv);
    if (inputs.empty()) {
      std::cerr << "usage: " << argv[0] << " [-bounded] FILE_OR_FOLDER... (no input found)\n";
      return 2;
    }
    int failures = 0;
    for (const fs::path& input : inputs) {
      const std::vector<std::uint8_t> bytes = Bytes(input);
      const long peakBefore = qf::fuzz::PeakMemoryKb();
      const auto start = std::chrono::steady_clock::now();
      LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
      const auto took = std::chrono::steady_clock::now() - start;
      const long grewKb = qf::fuzz::PeakMemoryKb() - peakBefore;
      if (bounded && (took > kTimeBound || grewKb > kMemoryGrowthBoundKb)) {
        std::cerr << "FAIL " << input.string() << ": took "
                  << std::chrono::duration_cast<std::chrono::milliseconds>(took).count()
                  << " ms, peak memory grew by " << grewKb << " KiB\n";
        ++failures;
      }
    }
    std::cout << "replayed " << inputs.size() << " inputs, " << failures << " out of bounds\n";
    return failures ? 1 : 0;
  } catch (const std::exception& error) {
    std::cerr << argv[0] << ": " << error.what() << '\n';
    return 1;
  }
}
