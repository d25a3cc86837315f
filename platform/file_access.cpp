#include "platform/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/app_error.h"
#include "platform/files.h"
#include "platform/memory_budget.h"
#include "platform/system_error.h"

namespace qf {
namespace {

// Small files grow by doubling from here; big ones are sized from fstat.
constexpr std::size_t kReadChunk = 1 << 16;

[[noreturn]] void FailOpen(const std::filesystem::path& path, int error) {
  throw AppError("ファイル " + FullPathText(path) + " は開けません。 " + SystemErrorText(error) + " ");
}

[[noreturn]] void FailCreate(const std::filesystem::path& path, int error) {
  throw AppError("ファイル \"" + FullPathText(path) + "\" を作成できません。" + SystemErrorText(error));
}

[[noreturn]] void FailWrite(const std::filesystem::path& path, int error) {
  throw AppError("ファイル \"" + FullPathText(path) + "\" に書き込めません。" + SystemErrorText(error));
}

}  // namespace

std::string FullPathText(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::path full = std::filesystem::absolute(path, ignored);
  if (full.empty()) full = path;
  return full.lexically_normal().string();
}

void ReadWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
  // Non-blocking, so that a pipe given as a picture cannot hang the batch.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) FailOpen(path, errno);
  struct stat info {};
  int refusal = 0;
  if (::fstat(descriptor, &info) != 0) {
    refusal = errno;
  } else if (S_ISDIR(info.st_mode)) {
    refusal = EISDIR;
  } else if (!S_ISREG(info.st_mode)) {
    refusal = EINVAL;  // a device or pipe holds no picture, and may never end
  }
  if (refusal != 0) {
    ::close(descriptor);
    FailOpen(path, refusal);
  }
  const std::uint64_t budget = MemoryBudgetBytes();
  const auto expected = std::uint64_t(std::max<off_t>(info.st_size, 0));
  if (expected > budget) {
    ::close(descriptor);
    throw AppError("システムリソースが足りません");
  }
  // One byte more than the expected size lets the read loop see the end
  // without growing the buffer.
  std::size_t used = 0;
  bytes.resize(std::max<std::size_t>(kReadChunk, std::size_t(expected) + 1));
  for (;;) {
    if (used == bytes.size()) {
      if (used > budget) {  // still growing while being read
        ::close(descriptor);
        throw AppError("システムリソースが足りません");
      }
      bytes.resize(bytes.size() * 2);
    }
    const ssize_t got = ::read(descriptor, bytes.data() + used, bytes.size() - used);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      ::close(descriptor);
      bytes.clear();
      throw AppError("ストリームからの読み取りエラー");
    }
    used += std::size_t(got);
  }
  ::close(descriptor);
  bytes.resize(used);
}

OutputFile::OutputFile(const std::filesystem::path& path) : path_(path) {
  // Root ignores mode bits, so a mode without any write bit is honoured
  // here by hand, like a read-only attribute.
  if (IsWriteProtected(FolderOf(path)) || IsWriteProtected(path)) FailCreate(path, EACCES);
  // Non-blocking only so that a pipe of that name fails instead of waiting.
  descriptor_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
  if (descriptor_ < 0) FailCreate(path, errno);
}

OutputFile::~OutputFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

void OutputFile::writeAllAndClose(std::span<const std::uint8_t> bytes) {
  if (const int error = WriteAllBytes(descriptor_, bytes.data(), bytes.size())) {
    // Never leave a partial JPEG behind: cut the file back to empty.
    [[maybe_unused]] const int ignored = ::ftruncate(descriptor_, 0);
    FailWrite(path_, error);
  }
  const int descriptor = descriptor_;
  descriptor_ = -1;
  // Some file systems report a full disk only when the file is closed.
  if (::close(descriptor) != 0) {
    const int error = errno;
    [[maybe_unused]] const int ignored = ::truncate(path_.c_str(), 0);
    FailWrite(path_, error);
  }
}

void RefuseToReplaceSource(const std::filesystem::path& output,
                           const std::filesystem::path& source) {
  std::error_code error;
  if (std::filesystem::equivalent(output, source, error)) {
    throw AppError("ファイル \"" + FullPathText(output) + "\" を作成できません。" +
                   "元の画像と同じファイルです");
  }
}

}  // namespace qf
