#include "bench/contender.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

extern char** environ;

namespace qf::bench {
namespace {

// ImageMagick's convert, one process per picture as a shell loop runs it,
// with the threads the bench's section gives (MAGICK_THREAD_LIMIT).
class ImageMagick : public Contender {
 public:
  void start() override {
    // Debian's own binary; a wrapper earlier on PATH would add its start-up.
    program_ = access("/usr/bin/convert", X_OK) == 0 ? "/usr/bin/convert" : "convert";
  }
  std::filesystem::path convert(const std::filesystem::path& source,
                                const std::filesystem::path& outputFolder) override {
    const std::filesystem::path output = outputFolder / (source.filename().string() + ".jpg");
    const std::string box = std::to_string(kBoxWidth) + "x" + std::to_string(kBoxHeight);
    const std::string in = source.string(), out = output.string();
    const char* argv[] = {program_.c_str(), in.c_str(), "-resize", box.c_str(), "-background",
                          "white", "-gravity", "center", "-extent", box.c_str(), "-quality",
                          "100", out.c_str(), nullptr};
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr,
                                    const_cast<char* const*>(argv), environ);
    if (failed) throw std::runtime_error(program_ + ": " + std::strerror(failed));
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
      if (errno != EINTR) throw std::runtime_error(std::string("waitpid: ") + std::strerror(errno));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      throw std::runtime_error(program_ + " failed on " + in);
    return output;
  }

 private:
  std::string program_;
};

}  // namespace

std::unique_ptr<Contender> MakeContender() { return std::make_unique<ImageMagick>(); }

}  // namespace qf::bench
