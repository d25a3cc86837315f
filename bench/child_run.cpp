#include "bench/child_run.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>

#include "bench/box.h"
#include "bench/output_check.h"
#include "conversion/output_path.h"
#include "bench/runner_report.h"

extern char** environ;

namespace qf::bench {
namespace {

// Runner programs are built beside this one.
std::filesystem::path RunnerPath(const ContenderInfo& contender) {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / contender.runner;
}

// The environment of a round: ours plus, on one processor, the settings
// that keep libvips and ImageMagick to one thread.
std::vector<std::string> SectionEnvironment(Section section) {
  const char* threadSettings[] = {"VIPS_CONCURRENCY=", "MAGICK_THREAD_LIMIT=", "OMP_NUM_THREADS="};
  std::vector<std::string> words;
  for (char** entry = environ; *entry; ++entry) {
    bool threadSetting = false;
    for (const char* name : threadSettings) threadSetting |= std::strncmp(*entry, name, std::strlen(name)) == 0;
    if (!threadSetting) words.emplace_back(*entry);
  }
  if (section == Section::kOneCpu)
    for (const char* name : threadSettings) words.push_back(std::string(name) + "1");
  return words;
}

// The processors this process may use, in order.
std::vector<int> UsableProcessors() {
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) throw std::runtime_error("sched_getaffinity");
  std::vector<int> cpus;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &allowed)) cpus.push_back(cpu);
  if (cpus.empty()) throw std::runtime_error("no processor to run on");
  return cpus;
}

cpu_set_t OnlyProcessor(int cpu) {
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(cpu, &one);
  return one;
}

struct ProcessResult {
  double wallMs = 0;
  double cpuMs = 0;
  double peakMiB = 0;
  std::optional<RunnerReport> report;
  std::string error;
};

std::vector<char*> Pointers(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return pointers;
}

// A started child: `program` with `arguments` (after the number of the
// pipe it reports through, when `withReport`), on the one processor `cpu`
// or, when it is negative, on all. fork and exec rather than posix_spawn:
// a vfork-style child would carry this process's peak memory into its own.
class Child {
 public:
  Child(const std::filesystem::path& program, const std::vector<std::string>& arguments, Section section,
        bool withReport, int cpu)
      : program_(program), withReport_(withReport) {
    if (withReport && pipe2(fds_, O_CLOEXEC) != 0)
      throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    std::vector<std::string> words = {program.string()};
    if (withReport) words.push_back(std::to_string(fds_[1]));
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv = Pointers(words);
    std::vector<std::string> environment = SectionEnvironment(section);
    std::vector<char*> envp = Pointers(environment);
    const cpu_set_t one = OnlyProcessor(cpu < 0 ? 0 : cpu);

    start_ = std::chrono::steady_clock::now();
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (pid_ == 0) {
      // Only async-signal-safe calls between fork and exec.
      if (withReport) fcntl(fds_[1], F_SETFD, 0);
      if (cpu >= 0) sched_setaffinity(0, sizeof one, &one);
      execve(argv[0], argv.data(), envp.data());
      _exit(127);
    }
    if (withReport) close(fds_[1]);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // Waits for the child's report and its end.
  ProcessResult wait() {
    ProcessResult result;
    ssize_t got = 0;
    RunnerReport report;
    if (withReport_) {
      while ((got = read(fds_[0], &report, sizeof report)) < 0 && errno == EINTR) {
      }
      close(fds_[0]);
    }
    int status = 0;
    rusage usage{};
    while (wait4(pid_, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    result.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
    auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    result.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    result.peakMiB = usage.ru_maxrss / 1024.0;
    if (WIFSIGNALED(status))
      result.error = "killed by signal " + std::to_string(WTERMSIG(status));
    else if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
      result.error = "cannot start " + program_.string();
    else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || (withReport_ && got != sizeof report))
      result.error = program_.string() + " failed";
    else if (withReport_ && report.error[0])
      result.error = report.error;
    if (withReport_ && got == sizeof report) result.report = report;
    return result;
  }

 private:
  std::filesystem::path program_;
  bool withReport_;
  int fds_[2] = {-1, -1};
  pid_t pid_ = -1;
  std::chrono::steady_clock::time_point start_;
};

// Runs a child to its end, on the first usable processor alone for the
// one-processor section, as `taskset -c` gives it.
ProcessResult Run(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                  Section section, bool withReport) {
  const int cpu = section == Section::kOneCpu ? UsableProcessors().front() : -1;
  return Child(program, arguments, section, withReport, cpu).wait();
}

std::vector<std::string> RunnerArguments(const std::filesystem::path& outputFolder,
                                         const std::vector<std::filesystem::path>& pictures) {
  std::vector<std::string> arguments = {outputFolder.string()};
  for (const auto& picture : pictures) arguments.push_back(picture.string());
  return arguments;
}

// Quadrafit itself, preset 1 being the box, over the whole set.
ProcessResult RunProgram(const std::filesystem::path& program,
                         const std::vector<std::filesystem::path>& pictures, Section section) {
  std::vector<std::string> arguments = {"-1"};
  for (const auto& picture : pictures) {
    std::filesystem::remove(OutputPathFor(picture.string(), kBoxHeight, kBoxWidth));
    arguments.push_back(picture.string());
  }
  ProcessResult result = Run(program, arguments, section, false);
  if (!result.error.empty()) return result;
  try {
    for (const auto& picture : pictures)
      CheckOutput(OutputPathFor(picture.string(), kBoxHeight, kBoxWidth));
  } catch (const std::exception& e) {
    result.error = e.what();
  }
  return result;
}

}  // namespace

RoundResult RunRound(const ContenderInfo& contender, const std::vector<std::filesystem::path>& pictures,
                     const std::filesystem::path& outputFolder, const std::filesystem::path& program,
                     Section section) {
  const ProcessResult runner =
      Run(RunnerPath(contender), RunnerArguments(outputFolder, pictures), section, true);
  const ProcessResult whole = contender.wholeIsProgram ? RunProgram(program, pictures, section) : runner;
  const double count = static_cast<double>(pictures.size());
  RoundResult round;
  round.error = !runner.error.empty() ? runner.error : whole.error;
  round.wholeMsPerPicture = whole.wallMs / count;
  round.cpuMsPerPicture = whole.cpuMs / count;
  round.peakMiB = whole.peakMiB;
  if (runner.report) round.inProcessMsPerPicture = runner.report->warmMsPerPicture;
  return round;
}

RoundResult RunRoundOnEveryProcessor(const ContenderInfo& contender,
                                     const std::vector<std::filesystem::path>& pictures,
                                     const std::filesystem::path& outputFolder) {
  const std::vector<int> cpus = UsableProcessors();
  std::vector<std::vector<std::filesystem::path>> shares(std::min(cpus.size(), pictures.size()));
  for (size_t i = 0; i < pictures.size(); ++i) shares[i % shares.size()].push_back(pictures[i]);

  const auto start = std::chrono::steady_clock::now();
  std::vector<std::unique_ptr<Child>> children;
  for (size_t k = 0; k < shares.size(); ++k)
    children.push_back(std::make_unique<Child>(RunnerPath(contender), RunnerArguments(outputFolder, shares[k]),
                                               Section::kAllCpus, true, cpus[k]));
  RoundResult round;
  double cpuMs = 0, warmMs = 0;
  for (auto& child : children) {
    const ProcessResult result = child->wait();
    if (round.error.empty()) round.error = result.error;
    cpuMs += result.cpuMs;
    round.peakMiB = std::max(round.peakMiB, result.peakMiB);
    if (result.report) warmMs += result.report->warmMsPerPicture / static_cast<double>(children.size());
  }
  const double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const double count = static_cast<double>(pictures.size());
  round.wholeMsPerPicture = wallMs / count;
  round.cpuMsPerPicture = cpuMs / count;
  round.inProcessMsPerPicture = warmMs;
  return round;
}

double IdlePeakMiB(const ContenderInfo& contender, const std::filesystem::path& program) {
  const ProcessResult idle = contender.wholeIsProgram ? Run(program, {"-1"}, Section::kAllCpus, false)
                                                      : Run(RunnerPath(contender), {}, Section::kAllCpus, true);
  if (!idle.error.empty()) throw std::runtime_error(idle.error);
  return idle.peakMiB;
}

}  // namespace qf::bench
