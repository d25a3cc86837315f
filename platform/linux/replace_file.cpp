#include "platform/linux/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>

namespace qf {
namespace {

// Opens a fresh file beside `target`; O_EXCL makes sure it is ours.
int CreateTemporary(const std::filesystem::path& target, std::string& name) {
  std::random_device seed;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string hidden = target.filename().string();
    hidden.insert(0, 1, '.');
    hidden += '.';
    hidden += std::to_string(seed());
    hidden += ".tmp";
    name = target.parent_path() / hidden;
    const int fd = ::open(name.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = ::write(fd, content.data(), content.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    content.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

bool ReplaceFile(const std::filesystem::path& target, std::string_view content,
                 mode_t mode) {
  std::string temporary;
  const int fd = CreateTemporary(target, temporary);
  if (fd < 0) return false;
  bool written = WriteAll(fd, content) && ::fchmod(fd, mode) == 0 &&
                 ::fsync(fd) == 0;
  written = ::close(fd) == 0 && written;
  if (written && ::rename(temporary.c_str(), target.c_str()) == 0) return true;
  ::unlink(temporary.c_str());
  return false;
}

}  // namespace qf
