#include "bench/decode_cost.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>

#include "bench/jpeg_decode.h"

namespace qf::bench {
namespace {

double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

}  // namespace

void PrintDecodeCostByScale(const std::vector<std::filesystem::path>& jpegs) {
  std::vector<std::vector<std::uint8_t>> files;
  for (const auto& path : jpegs) {
    std::ifstream in(path, std::ios::binary);
    files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::vector<std::uint8_t> pixels;
  std::printf("  decode cost by DCT scale (RGB, cpu ms/picture):");
  for (unsigned eighths = 1; eighths <= 8; ++eighths) {
    double best = 1e300;
    for (int pass = 0; pass < 3; ++pass) {
      const double start = CpuMs();
      for (const auto& bytes : files) DecodeRgbJpeg(bytes, eighths, pixels);
      best = std::min(best, (CpuMs() - start) / static_cast<double>(files.size()));
    }
    std::printf("%s %u/8 %.1f", eighths == 1 ? "" : ",", eighths, best);
  }
  std::printf("\n");
}

}  // namespace qf::bench
