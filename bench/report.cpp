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

}  // namespace

const Summary* Find(const std::vector<Summary>& rows, const std::string& name) {
  for (const Summary& row : rows)
    if (row.name == name && row.error.empty()) return &row;
  return nullptr;
}

void PrintRatio(const std::string& label, const Summary* slow, const Summary* fast, bool atMost,
                double target) {
  if (!slow || !fast) return;
  const double ratio = slow->wholeMs / fast->wholeMs;
  std::printf("    %-34s %6.2f  (cpu %.2f)", label.c_str(), ratio, slow->cpuMs / fast->cpuMs);
  if (target > 0) {
    const bool met = atMost ? ratio <= target : ratio >= target;
    std::printf("   target: %s %.2f, %s", atMost ? "at most" : "at least", target, met ? "met" : "MISSED");
  }
  std::printf("\n");
}

Summary Summarise(const std::string& name, const std::vector<RoundResult>& rounds) {
  Summary summary;
  summary.name = name;
  std::vector<double> whole, inProcess, cpu;
  for (const RoundResult& round : rounds) {
    if (!round.error.empty()) {
      if (summary.error.empty()) summary.error = round.error;
      continue;
    }
    whole.push_back(round.wholeMsPerPicture);
    inProcess.push_back(round.inProcessMsPerPicture);
    cpu.push_back(round.cpuMsPerPicture);
    summary.peakMiB = std::max(summary.peakMiB, round.peakMiB);
  }
  if (!whole.empty()) {
    summary.wholeMs = Median(whole);
    summary.inProcessMs = Median(inProcess);
    summary.cpuMs = Median(cpu);
  }
  return summary;
}

void PrintTable(const std::string& title, const std::vector<Summary>& rows) {
  std::printf("  %s\n", title.c_str());
  std::printf("    %-12s %14s %14s %14s %9s %8s\n", "contender", "whole ms/pic", "warm ms/pic",
              "cpu ms/pic", "peak MiB", "x floor");
  const Summary* floor = Find(rows, "floor");
  for (const Summary& row : rows) {
    if (!row.error.empty()) {
      std::printf("    %-12s failed: %s\n", row.name.c_str(), row.error.c_str());
      continue;
    }
    std::printf("    %-12s %14.1f %14.1f %14.1f %9.1f", row.name.c_str(), row.wholeMs, row.inProcessMs,
                row.cpuMs, row.peakMiB);
    if (floor) std::printf(" %8.2f", row.wholeMs / floor->wholeMs);
    std::printf("\n");
  }
}

}  // namespace qf::bench
