#pragma once

#include <windows.h>

#include <filesystem>
#include <string_view>

#include "system/system_calls.h"
#include "system/windows/unique_handle.h"

namespace qf {

// A new file beside a target file that takes the target's place in one
// step, or is removed again: the Windows form of a safe save.
class TemporaryFile {
 public:
  // Creates a new, empty file in the folder of `target` with `attributes`;
  // error() tells when that failed. The calls that create, write and move
  // it go through `calls`.
  TemporaryFile(const std::filesystem::path& target, DWORD attributes,
                SystemCalls& calls = DirectCalls());
  ~TemporaryFile();  // removes the file unless it has taken the target's place
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  DWORD error() const { return error_; }
  const std::filesystem::path& path() const { return path_; }

  // Writes all of `bytes`, brings them to the disk and closes the file.
  // 0 or the error code.
  DWORD writeAllAndClose(std::string_view bytes);

  // Renames the closed file over the target, replacing what stands there,
  // and waits until the rename is on the disk. 0 or the error code; on
  // failure the target is as it was.
  DWORD moveOver();

 private:
  SystemCalls& calls_;
  std::filesystem::path target_;
  std::filesystem::path path_;
  UniqueHandle handle_;
  DWORD error_ = 0;
  bool moved_ = false;
};

// The file that a safe save of `path` replaces: the file a symbolic link
// finally names (the link stays a link), with the attributes its
// replacement keeps (hidden, system ...).
struct SaveTarget {
  std::filesystem::path file;
  DWORD attributes = FILE_ATTRIBUTE_NORMAL;  // for the TemporaryFile
  bool exists = false;
};

// Finds the save target; 0 or the error code. A folder, or a file the user
// marked read-only, is refused with ERROR_ACCESS_DENIED.
DWORD FindSaveTarget(const std::filesystem::path& path, SaveTarget& target);

}  // namespace qf
