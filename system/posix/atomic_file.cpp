#include "system/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "system/files.h"
#include "system/temporary_name.h"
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

// Creates a new, empty temporary file beside `file`, opened for writing
// into `fd`. 0 or the errno.
int CreateTemporary(const fs::path& file, mode_t mode, SystemCalls& calls, fs::path& temporary,
                    UniqueFd& fd) {
  for (;;) {
    temporary = NextTemporaryPath(file);
    const int error = calls.make("open", [&] {
      fd = UniqueFd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
      return fd ? 0 : errno;
    });
    if (error != EEXIST) return error;
  }
}

// The temporary file's content, attributes and arrival on the disk; 0 or
// the errno.
int FillTemporary(int fd, std::string_view bytes, const struct stat* like, SystemCalls& calls) {
  if (like) {
    // An owner change that is not allowed is no reason to fail the save.
    calls.make("fchown", [&] { return ::fchown(fd, like->st_uid, like->st_gid) == 0 ? 0 : errno; });
    if (const int error = calls.make("fchmod", [&] {
          return ::fchmod(fd, like->st_mode & 0777) == 0 ? 0 : errno;
        })) {
      return error;
    }
  }
  if (const int error = calls.make("write", [&] { return WriteAllBytes(fd, bytes.data(), bytes.size()); })) {
    return error;
  }
  return calls.make("fsync", [&] { return ::fsync(fd) == 0 ? 0 : errno; });
}

// Brings the rename to the disk; a folder that cannot be opened or synced
// has the rename all the same.
void SyncFolder(const fs::path& folder, SystemCalls& calls) {
  const UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd) calls.make("fsync", [&] { return ::fsync(fd.get()) == 0 ? 0 : errno; });
}

// RenameNewFileOver, the new file created with `mode` (less the umask) and
// then taking the permission bits and owner of `like` when given.
std::error_code RenameNewFileLike(const fs::path& target, std::string_view bytes, mode_t mode,
                                  const struct stat* like, SystemCalls& calls) {
  fs::path temporary;
  UniqueFd fd;
  if (const int error = CreateTemporary(target, mode, calls, temporary, fd)) return Errno(error);
  int error = FillTemporary(fd.get(), bytes, like, calls);
  if (const int closeError = calls.make("close", [&] { return fd.close(); }); !error) error = closeError;
  if (!error) {
    error = calls.make("rename", [&] {
      return ::rename(temporary.c_str(), target.c_str()) == 0 ? 0 : errno;
    });
  }
  if (error) {
    ::unlink(temporary.c_str());
    return Errno(error);
  }
  SyncFolder(FolderOf(target), calls);
  return {};
}

}  // namespace

std::error_code RenameNewFileOver(const fs::path& target, std::string_view bytes,
                                  bool executable) {
  return RenameNewFileLike(target, bytes, executable ? 0777 : 0666, nullptr, DirectCalls());
}

std::error_code ReplaceFileContents(const fs::path& path, std::string_view bytes,
                                    SystemCalls& calls) {
  const fs::path file = ResolveLinks(path);
  struct stat old {};
  const bool exists = ::stat(file.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return LastErrno();
  if (exists && S_ISDIR(old.st_mode)) return Errno(EISDIR);
  if (exists && !S_ISREG(old.st_mode)) return Errno(EINVAL);
  if (exists && IsWriteProtected(file)) return Errno(EACCES);
  if (IsWriteProtected(FolderOf(file))) return Errno(EACCES);
  return RenameNewFileLike(file, bytes, 0666, exists ? &old : nullptr, calls);
}

}  // namespace qf
