#include "system/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

#include "system/files.h"
#include "system/posix/unique_fd.h"

namespace qf {
namespace {

namespace fs = std::filesystem;

std::error_code Errno(int code) { return {code, std::generic_category()}; }

std::error_code LastErrno() { return Errno(errno); }

// The file the path finally names, so that saving through a link updates
// the linked file instead of replacing the link.
fs::path ResolveLinks(const fs::path& file) {
  std::error_code error;
  if (!fs::is_symlink(file, error)) return file;
  fs::path target = fs::weakly_canonical(file, error);
  return error ? file : target;
}

// A new, empty temporary file beside `file`, opened for writing.
UniqueFd CreateTemporary(const fs::path& file, mode_t mode, fs::path& temporary) {
  static std::atomic<unsigned> counter{0};
  const std::string prefix =
      std::string(".").append(file.filename().string()).append(".tmp-");
  for (;;) {
    std::string name = prefix;
    name.append(std::to_string(::getpid())).append("-").append(std::to_string(counter++));
    temporary = FolderOf(file) / name;
    UniqueFd fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (fd || errno != EEXIST) return fd;
  }
}

// The temporary file's content, attributes and arrival on the disk.
std::error_code FillTemporary(int fd, std::string_view bytes, const struct stat* like) {
  if (like) {
    // An owner change that is not allowed is no reason to fail the save.
    (void)::fchown(fd, like->st_uid, like->st_gid);
    if (::fchmod(fd, like->st_mode & 0777) != 0) return LastErrno();
  }
  if (const int error = WriteAllBytes(fd, bytes.data(), bytes.size())) return Errno(error);
  if (::fsync(fd) != 0) return LastErrno();
  return {};
}

void SyncFolder(const fs::path& folder) {
  const UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd) (void)::fsync(fd.get());
}

// RenameNewFileOver, the new file created with `mode` (less the umask) and
// then taking the permission bits and owner of `like` when given.
std::error_code RenameNewFileLike(const fs::path& target, std::string_view bytes, mode_t mode,
                                  const struct stat* like) {
  fs::path temporary;
  UniqueFd fd = CreateTemporary(target, mode, temporary);
  if (!fd) return LastErrno();
  std::error_code error = FillTemporary(fd.get(), bytes, like);
  if (const int closeError = fd.close(); closeError != 0 && !error) error = Errno(closeError);
  if (!error && ::rename(temporary.c_str(), target.c_str()) != 0) error = LastErrno();
  if (error) {
    ::unlink(temporary.c_str());
    return error;
  }
  SyncFolder(FolderOf(target));
  return {};
}

}  // namespace

std::error_code RenameNewFileOver(const fs::path& target, std::string_view bytes,
                                  bool executable) {
  return RenameNewFileLike(target, bytes, executable ? 0777 : 0666, nullptr);
}

std::error_code ReplaceFileContents(const fs::path& path, std::string_view bytes) {
  const fs::path file = ResolveLinks(path);
  struct stat old {};
  const bool exists = ::stat(file.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return LastErrno();
  if (exists && S_ISDIR(old.st_mode)) return Errno(EISDIR);
  if (exists && !S_ISREG(old.st_mode)) return Errno(EINVAL);
  if (exists && IsWriteProtected(file)) return Errno(EACCES);
  if (IsWriteProtected(FolderOf(file))) return Errno(EACCES);
  return RenameNewFileLike(file, bytes, 0666, exists ? &old : nullptr);
}

}  // namespace qf
