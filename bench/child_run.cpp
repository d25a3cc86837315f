#include "bench/child_run.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "bench/runner_report.h"

namespace qf::bench {
namespace {

// Runner programs are built beside this one.
std::filesystem::path RunnerPath(const ContenderInfo& contender) {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / contender.program;
}

// Starts the contender's runner with the number of the pipe it reports
// through, then `arguments`; returns its report and maxrss in KiB. fork and
// exec rather than posix_spawn: a vfork-style child would carry this
// process's peak memory into its own.
std::pair<RunnerReport, long> Run(const ContenderInfo& contender,
                                  const std::vector<std::string>& arguments) {
  const std::string program = RunnerPath(contender).string();
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
  std::vector<std::string> words = {program, std::to_string(fds[1])};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  if (pid == 0) {
    // Only async-signal-safe calls between fork and exec.
    fcntl(fds[1], F_SETFD, 0);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(fds[1]);
  RunnerReport report;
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
  else if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
    std::snprintf(report.error, sizeof report.error, "cannot start %s", program.c_str());
  else if (got != sizeof report || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    std::snprintf(report.error, sizeof report.error, "%s failed", program.c_str());
  return {report, usage.ru_maxrss};
}

}  // namespace

RoundResult RunRound(const ContenderInfo& contender, const std::vector<std::filesystem::path>& pictures,
                     const std::filesystem::path& outputFolder) {
  std::vector<std::string> arguments = {outputFolder.string()};
  for (const auto& picture : pictures) arguments.push_back(picture.string());
  const auto [report, maxrssKiB] = Run(contender, arguments);
  const double count = static_cast<double>(pictures.size());
  return {report.wallMs / count, report.cpuMs / count, maxrssKiB / 1024.0, report.error};
}

double IdlePeakMiB(const ContenderInfo& contender) {
  const auto [report, maxrssKiB] = Run(contender, {});
  if (report.error[0]) throw std::runtime_error(report.error);
  return maxrssKiB / 1024.0;
}

}  // namespace qf::bench
