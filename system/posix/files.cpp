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
#include "system/read_until_end.h"

namespace qf {

bool IsWriteProtected(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return false;
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
  return ::access(path.c_str(), W_OK) != 0;
}

bool IsFileNotFolder(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code missing;
  return std::filesystem::equivalent(a, b, missing);
}

namespace {

template <class Bytes>
std::optional<FileReadFailure> ReadOpenFile(int descriptor, Bytes& bytes, std::uint64_t maxBytes) {
  struct stat info {};
  if (::fstat(descriptor, &info) != 0) return FileReadFailure{FileReadFailure::kOpen, errno};
  if (S_ISDIR(info.st_mode)) return FileReadFailure{FileReadFailure::kOpen, EISDIR};
  if (!S_ISREG(info.st_mode)) return FileReadFailure{FileReadFailure::kOpen, EINVAL};
  const auto read = [descriptor](void* data, std::size_t wanted, std::size_t& got) {
    for (;;) {
      const ssize_t count = ::read(descriptor, data, wanted);
      if (count >= 0) {
        got = std::size_t(count);
        return 0;
      }
      if (errno != EINTR) return errno;
    }
  };
  return ReadUntilEnd(read, bytes, std::uint64_t(std::max<off_t>(info.st_size, 0)), maxBytes, EFBIG);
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

std::vector<std::filesystem::path> RegularFilesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> names;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    std::error_code ignored;
    if (entry->symlink_status(ignored).type() == std::filesystem::file_type::regular) {
      names.push_back(entry->path().filename());
    }
  }
  return names;
}

bool RemoveFile(const std::filesystem::path& path) { return ::unlink(path.c_str()) == 0; }

}  // namespace qf
