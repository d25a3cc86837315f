#include "bench/report.h"

#include <algorithm>
#include <cstdio>

namespace qf::bench {
namespace {

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

const Summary* Find(const std::vector<Summary>& rows, const std::string& name) {
  for (const Summary& row : rows)
    if (row.name == name && row.error.empty()) return &row;
  return nullptr;
}

// "slow / fast" of wall times, and of processor times, which a busy machine
// disturbs less; with the target for camera photos when there is one.
void PrintRatio(const std::vector<Summary>& rows, const std::string& slow, const std::string& fast,
                bool withTarget, bool atMost, double target) {
  const Summary* s = Find(rows, slow);
  const Summary* f = Find(rows, fast);
  if (!s || !f) return;
  const double ratio = s->wallMs / f->wallMs;
  std::printf("  %-12s / %-6s %6.2f  (cpu %.2f)", slow.c_str(), fast.c_str(), ratio,
              s->cpuMs / f->cpuMs);
  if (withTarget) {
    const bool met = atMost ? ratio <= target : ratio >= target;
    std::printf("   target: %s %.1f, %s", atMost ? "at most" : "at least", target,
                met ? "met" : "MISSED");
  }
  std::printf("\n");
}

}  // namespace

Summary Summarise(const std::string& name, const std::vector<RoundResult>& rounds) {
  Summary summary;
  summary.name = name;
  std::vector<double> wall, cpu;
  for (const RoundResult& round : rounds) {
    if (!round.error.empty()) {
      if (summary.error.empty()) summary.error = round.error;
      continue;
    }
    wall.push_back(round.wallMsPerPicture);
    cpu.push_back(round.cpuMsPerPicture);
    summary.peakMiB = std::max(summary.peakMiB, round.peakMiB);
  }
  if (!wall.empty()) {
    summary.wallMs = Median(wall);
    summary.cpuMs = Median(cpu);
  }
  return summary;
}

void PrintTable(const std::string& title, int rounds, bool withTargets,
                const std::vector<Summary>& rows) {
  std::printf("\n%s, median of %d rounds\n", title.c_str(), rounds);
  std::printf("  %-12s %12s %16s %10s %9s\n", "contender", "ms/picture", "cpu ms/picture",
              "peak MiB", "x floor");
  const Summary* floor = Find(rows, "floor");
  for (const Summary& row : rows) {
    if (!row.error.empty()) {
      std::printf("  %-12s failed: %s\n", row.name.c_str(), row.error.c_str());
      continue;
    }
    std::printf("  %-12s %12.1f %16.1f %10.1f", row.name.c_str(), row.wallMs, row.cpuMs,
                row.peakMiB);
    if (floor) std::printf(" %9.2f", row.wallMs / floor->wallMs);
    std::printf("\n");
  }
  PrintRatio(rows, "ours", "floor", withTargets, true, 1.5);
  PrintRatio(rows, "libvips", "ours", withTargets, false, 2);
  PrintRatio(rows, "ImageMagick", "ours", withTargets, false, 5);
}

}  // namespace qf::bench
