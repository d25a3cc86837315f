#include "system/posix/unique_fd.h"

#include <cerrno>

namespace qf {

int UniqueFd::close() {
  if (descriptor_ < 0) return 0;
  return ::close(std::exchange(descriptor_, -1)) == 0 ? 0 : errno;
}

int WriteAllBytes(int descriptor, const void* data, std::size_t size) {
  const auto* next = static_cast<const unsigned char*>(data);
  while (size > 0) {
    const ssize_t written = ::write(descriptor, next, size);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    if (written == 0) return ENOSPC;
    next += written;
    size -= static_cast<std::size_t>(written);
  }
  return 0;
}

}  // namespace qf
