#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "base/app_error.h"
#include "system/files.h"
#include "system/posix/unique_fd.h"
#include "system/system_error.h"

namespace qf {
namespace {

[[noreturn]] void FailCreate(const std::filesystem::path& path, int error) {
  throw AppError(CannotCreateFileMessage(FullPathText(path), SystemErrorText(error)));
}

[[noreturn]] void FailWrite(const std::filesystem::path& path, int error) {
  throw AppError(CannotWriteFileMessage(FullPathText(path), SystemErrorText(error)));
}

}  // namespace

struct OutputFile::Handle {
  UniqueFd descriptor;
};

OutputFile::OutputFile(const std::filesystem::path& path) : path_(path) {
  // Root ignores mode bits, so a mode without any write bit is honoured
  // here by hand, like a read-only attribute.
  if (IsWriteProtected(FolderOf(path)) || IsWriteProtected(path)) FailCreate(path, EACCES);
  // Non-blocking only so that a pipe of that name fails instead of waiting.
  UniqueFd descriptor(
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666));
  if (!descriptor) FailCreate(path, errno);
  handle_ = std::make_unique<Handle>(Handle{std::move(descriptor)});
}

OutputFile::~OutputFile() = default;

void OutputFile::writeAllAndClose(std::span<const std::uint8_t> bytes) {
  UniqueFd& descriptor = handle_->descriptor;
  if (const int error = WriteAllBytes(descriptor.get(), bytes.data(), bytes.size())) {
    // Never leave a partial JPEG behind: cut the file back to empty.
    [[maybe_unused]] const int ignored = ::ftruncate(descriptor.get(), 0);
    FailWrite(path_, error);
  }
  // Some file systems report a full disk only when the file is closed.
  if (const int error = descriptor.close()) {
    [[maybe_unused]] const int ignored = ::truncate(path_.c_str(), 0);
    FailWrite(path_, error);
  }
}

}  // namespace qf
