#include "system/files.h"
#include "system/large_buffer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "system/posix/unique_fd.h"

namespace qf {

bool IsWriteProtected(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return false;
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
  return ::access(path.c_str(), W_OK) != 0;
}

namespace {

// Small files grow by doubling from here; big ones are sized from fstat.
constexpr std::size_t kReadChunk = 1 << 16;

template <class Bytes>
std::optional<FileReadFailure> ReadOpenFile(int descriptor, Bytes& bytes, std::uint64_t maxBytes) {
  struct stat info {};
  if (::fstat(descriptor, &info) != 0) return FileReadFailure{FileReadFailure::kOpen, errno};
  if (S_ISDIR(info.st_mode)) return FileReadFailure{FileReadFailure::kOpen, EISDIR};
  if (!S_ISREG(info.st_mode)) return FileReadFailure{FileReadFailure::kOpen, EINVAL};
  const auto expected = std::uint64_t(std::max<off_t>(info.st_size, 0));
  if (expected > maxBytes) return FileReadFailure{FileReadFailure::kSize, EFBIG};
  // One byte more than the expected size lets the loop see the end without
  // growing the buffer.
  std::size_t used = 0;
  bytes.resize(std::max<std::size_t>(kReadChunk, std::size_t(expected) + 1));
  for (;;) {
    if (used == bytes.size()) bytes.resize(bytes.size() * 2);
    const ssize_t got = ::read(descriptor, bytes.data() + used, bytes.size() - used);
    if (got == 0) break;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return FileReadFailure{FileReadFailure::kRead, errno};
    used += std::size_t(got);
    if (used > maxBytes) return FileReadFailure{FileReadFailure::kSize, EFBIG};
  }
  bytes.resize(used);
  return std::nullopt;
}

}  // namespace

template <class Bytes>
std::optional<FileReadFailure> ReadRegularFile(const std::filesystem::path& file, Bytes& bytes,
                                               std::uint64_t maxBytes) {
  // Non-blocking, so that a pipe put in the file's place cannot hang us.
  const UniqueFd descriptor(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!descriptor) {
    bytes.clear();
    return FileReadFailure{errno == ENOENT ? FileReadFailure::kMissing : FileReadFailure::kOpen, errno};
  }
  const auto failure = ReadOpenFile(descriptor.get(), bytes, maxBytes);
  if (failure) bytes.clear();
  return failure;
}

template std::optional<FileReadFailure> ReadRegularFile(const std::filesystem::path&,
                                                        std::string&, std::uint64_t);
template std::optional<FileReadFailure> ReadRegularFile(const std::filesystem::path&,
                                                        PixelBytes&, std::uint64_t);

}  // namespace qf
