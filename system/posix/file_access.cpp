#include "platform/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/app_error.h"
#include "platform/files.h"
#include "platform/memory_budget.h"
#include "platform/system_error.h"

namespace qf {
namespace {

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
  const auto failure = ReadRegularFile(path, bytes, MemoryBudgetBytes());
  if (!failure) return;
  switch (failure->stage) {
    case FileReadFailure::kOpen: FailOpen(path, failure->error);
    case FileReadFailure::kSize: throw AppError("システムリソースが足りません");
    case FileReadFailure::kRead: throw AppError("ストリームからの読み取りエラー");
  }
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
