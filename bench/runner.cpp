// qf_bench_<contender> FD [OUTPUT-FOLDER PICTURE...]
//
// One contender's side of a bench round: converts the first picture once to
// warm up, then times the whole set and writes a RunnerReport to descriptor
// FD. With FD alone it reports at once: the bench measures an idle runner.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "bench/contender.h"
#include "bench/runner_report.h"

namespace qf::bench {
namespace {

double CpuMs() {
  rusage self{}, children{};
  getrusage(RUSAGE_SELF, &self);
  getrusage(RUSAGE_CHILDREN, &children);
  auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return ms(self.ru_utime) + ms(self.ru_stime) + ms(children.ru_utime) + ms(children.ru_stime);
}

// Width and height from the frame header of a baseline or progressive JPEG.
std::pair<int, int> JpegSize(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
  for (size_t i = 2; i + 9 < bytes.size();) {
    if (bytes[i] != 0xFF) break;
    const int marker = bytes[i + 1];
    const size_t length = bytes[i + 2] << 8 | bytes[i + 3];
    if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2)
      return {bytes[i + 7] << 8 | bytes[i + 8], bytes[i + 5] << 8 | bytes[i + 6]};
    i += 2 + length;
  }
  return {0, 0};
}

void CheckOutput(const std::filesystem::path& output) {
  const auto [width, height] = JpegSize(output);
  if (width != kBoxWidth || height != kBoxHeight)
    throw std::runtime_error("no " + std::to_string(kBoxWidth) + "x" + std::to_string(kBoxHeight) +
                             " JPEG at " + output.string());
}

RunnerReport TimedPass(const std::filesystem::path& outputFolder,
                       const std::vector<std::filesystem::path>& pictures) {
  RunnerReport report;
  try {
    const auto contender = MakeContender();
    contender->start();
    contender->convert(pictures.front(), outputFolder);
    std::vector<std::filesystem::path> outputs;
    outputs.reserve(pictures.size());
    const double cpuStart = CpuMs();
    const auto wallStart = std::chrono::steady_clock::now();
    for (const auto& picture : pictures) outputs.push_back(contender->convert(picture, outputFolder));
    const auto wallEnd = std::chrono::steady_clock::now();
    report.cpuMs = CpuMs() - cpuStart;
    report.wallMs = std::chrono::duration<double, std::milli>(wallEnd - wallStart).count();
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
  if (argc > 2) report = qf::bench::TimedPass(argv[2], {argv + 3, argv + argc});
  return write(reportTo, &report, sizeof report) == sizeof report ? 0 : 1;
}
