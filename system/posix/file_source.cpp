#include "system/file_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "base/app_error.h"
#include "base/messages.h"
#include "system/files.h"
#include "system/posix/unique_fd.h"
#include "system/system_error.h"

namespace qf {

struct FileSource::Handle {
  UniqueFd descriptor;
};

FileSource::FileSource(const std::filesystem::path& path, PixelBytes& wholeBytes)
    : handle_(std::make_unique<Handle>()), wholeBytes_(wholeBytes) {
  const auto refuse = [&](int error) {
    throw AppError(CannotOpenFileMessage(FullPathText(path), SystemErrorText(error)));
  };
  // Non-blocking, so that a pipe put in the file's place cannot hang us.
  handle_->descriptor = UniqueFd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!handle_->descriptor) refuse(errno);
  struct stat info {};
  if (::fstat(handle_->descriptor.get(), &info) != 0) refuse(errno);
  if (S_ISDIR(info.st_mode)) refuse(EISDIR);
  if (!S_ISREG(info.st_mode)) refuse(EINVAL);
  size_ = static_cast<std::uint64_t>(std::max<off_t>(info.st_size, 0));
}

FileSource::~FileSource() = default;

std::size_t FileSource::readOnce(std::uint64_t offset, std::span<std::uint8_t> into) {
  for (;;) {
    const ssize_t count = ::pread(handle_->descriptor.get(), into.data(), into.size(), static_cast<off_t>(offset));
    if (count >= 0) return static_cast<std::size_t>(count);
    if (errno != EINTR) throw AppError(Failure::kStreamRead);
  }
}

}  // namespace qf
