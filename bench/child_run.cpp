#include "bench/child_run.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <stdexcept>

namespace qf::bench {
namespace {

// What the child sends back through its pipe.
struct ChildReport {
  double wallMs = 0;
  double cpuMs = 0;
  char error[512] = {};
};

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

ChildReport TimedPass(Contender& contender, const std::vector<std::filesystem::path>& pictures,
                      const std::filesystem::path& outputFolder) {
  ChildReport report;
  try {
    contender.start();
    contender.convert(pictures.front(), outputFolder);
    std::vector<std::filesystem::path> outputs;
    outputs.reserve(pictures.size());
    const double cpuStart = CpuMs();
    const auto wallStart = std::chrono::steady_clock::now();
    for (const auto& picture : pictures) outputs.push_back(contender.convert(picture, outputFolder));
    const auto wallEnd = std::chrono::steady_clock::now();
    report.cpuMs = CpuMs() - cpuStart;
    report.wallMs = std::chrono::duration<double, std::milli>(wallEnd - wallStart).count();
    for (const auto& output : outputs) CheckOutput(output);
  } catch (const std::exception& e) {
    std::strncpy(report.error, e.what(), sizeof report.error - 1);
  }
  return report;
}

// Runs `work` in a forked child and returns its report and maxrss in KiB.
std::pair<ChildReport, long> InChild(const std::function<ChildReport()>& work) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  if (pid == 0) {
    // Nothing may unwind out of the child: the parent's clean-up would run
    // here too.
    close(fds[0]);
    try {
      const ChildReport report = work();
      const ssize_t written = write(fds[1], &report, sizeof report);
      _exit(written == sizeof report ? 0 : 1);
    } catch (...) {
      _exit(1);
    }
  }
  close(fds[1]);
  ChildReport report;
  ssize_t got = 0;
  while ((got = read(fds[0], &report, sizeof report)) < 0 && errno == EINTR) {
  }
  close(fds[0]);
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  if (WIFSIGNALED(status))
    std::snprintf(report.error, sizeof report.error, "killed by signal %d", WTERMSIG(status));
  else if (got != sizeof report || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    std::snprintf(report.error, sizeof report.error, "the child process failed");
  return {report, usage.ru_maxrss};
}

}  // namespace

RoundResult RunRound(Contender& contender, const std::vector<std::filesystem::path>& pictures,
                     const std::filesystem::path& outputFolder) {
  const auto [report, maxrssKiB] =
      InChild([&] { return TimedPass(contender, pictures, outputFolder); });
  const double count = static_cast<double>(pictures.size());
  return {report.wallMs / count, report.cpuMs / count, maxrssKiB / 1024.0, report.error};
}

double IdleChildPeakMiB() {
  return InChild([] { return ChildReport{}; }).second / 1024.0;
}

}  // namespace qf::bench
