// qf_bench_<contender> FD [OUTPUT-FOLDER PICTURE...]
//
// One contender's side of a bench round: converts every picture once and
// writes a RunnerReport to descriptor FD, with the time per picture once
// the first has warmed the process up. The bench times the process as a
// whole from outside. With FD alone it reports at once: the bench measures
// an idle runner.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "bench/contender.h"
#include "bench/output_check.h"
#include "bench/runner_report.h"

namespace qf::bench {
namespace {

RunnerReport ConvertAll(const std::filesystem::path& outputFolder,
                        const std::vector<std::filesystem::path>& pictures) {
  RunnerReport report;
  try {
    const auto contender = MakeContender();
    contender->start();
    std::vector<std::filesystem::path> outputs;
    outputs.reserve(pictures.size());
    auto warmStart = std::chrono::steady_clock::now();
    for (const auto& picture : pictures) {
      outputs.push_back(contender->convert(picture, outputFolder));
      if (outputs.size() == 1 && pictures.size() > 1) warmStart = std::chrono::steady_clock::now();
    }
    const auto warmEnd = std::chrono::steady_clock::now();
    const double warmPictures = static_cast<double>(pictures.size() > 1 ? pictures.size() - 1 : 1);
    report.warmMsPerPicture =
        std::chrono::duration<double, std::milli>(warmEnd - warmStart).count() / warmPictures;
    for (const auto& output : outputs) CheckOutput(output);
  } catch (const std::exception& e) {
    std::strncpy(report.error, e.what(), sizeof report.error - 1);
  }
  return report;
}

}  // namespace
}  // namespace qf::bench

int main(int argc, char** argv) {
  if (argc != 2 && argc < 4) return 2;
  const int reportTo = std::atoi(argv[1]);
  qf::bench::RunnerReport report;
  if (argc > 2) report = qf::bench::ConvertAll(argv[2], {argv + 3, argv + argc});
  return write(reportTo, &report, sizeof report) == sizeof report ? 0 : 1;
}
