#include "system/windows/temporary_file.h"

#include <string>

#include "system/temporary_name.h"
#include "system/windows/system_call_path.h"

namespace qf {

TemporaryFile::TemporaryFile(const std::filesystem::path& target, DWORD attributes,
                             SystemCalls& calls)
    : calls_(calls), target_(target) {
  for (;;) {
    path_ = NextTemporaryPath(target);
    error_ = calls_.make("CreateFileW", [&] {
      // No sharing: nobody reads a half-written file.
      handle_ = UniqueHandle(::CreateFileW(SystemCallPath(path_).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                           attributes, nullptr));
      return handle_ ? 0 : int(::GetLastError());
    });
    if (error_ == 0) return;
    if (error_ != ERROR_FILE_EXISTS && error_ != ERROR_ALREADY_EXISTS) {
      path_.clear();
      return;
    }
  }
}

TemporaryFile::~TemporaryFile() {
  handle_.close();
  if (!path_.empty() && !moved_) ::DeleteFileW(SystemCallPath(path_).c_str());
}

DWORD TemporaryFile::writeAllAndClose(std::string_view bytes) {
  if (error_ != 0) return error_;
  DWORD error = calls_.make("WriteFile", [&] {
    return int(WriteAllBytes(handle_.get(), bytes.data(), bytes.size()));
  });
  if (error == 0) {
    error = calls_.make("FlushFileBuffers", [&] {
      return ::FlushFileBuffers(handle_.get()) ? 0 : int(::GetLastError());
    });
  }
  const DWORD closeError = calls_.make("CloseHandle", [&] { return int(handle_.close()); });
  return error != 0 ? error : closeError;
}

DWORD TemporaryFile::moveOver() {
  if (error_ != 0) return error_;
  if (const DWORD error = calls_.make("MoveFileExW", [&] {
        return ::MoveFileExW(SystemCallPath(path_).c_str(), SystemCallPath(target_).c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
                   ? 0
                   : int(::GetLastError());
      })) {
    return error;
  }
  moved_ = true;
  return 0;
}

namespace {

// Attributes a replacement keeps; read-only refuses the save instead.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
    FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

std::filesystem::path LinkTarget(const std::filesystem::path& link) {
  const UniqueHandle handle(::CreateFileW(SystemCallPath(link).c_str(), 0,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                          nullptr));
  if (!handle) return link;
  std::wstring target(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetFinalPathNameByHandleW(handle.get(), target.data(),
                                                     static_cast<DWORD>(target.size()), 0);
    if (length == 0) return link;
    const bool fits = length < target.size();
    target.resize(length);
    if (fits) return target;
  }
}

}  // namespace

DWORD FindSaveTarget(const std::filesystem::path& path, SaveTarget& target) {
  target = SaveTarget{path};
  DWORD attributes = ::GetFileAttributesW(SystemCallPath(path).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    target.file = LinkTarget(path);
    attributes = ::GetFileAttributesW(SystemCallPath(target.file).c_str());
  }
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = ::GetLastError();
    return error == ERROR_FILE_NOT_FOUND ? 0 : error;
  }
  if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) return ERROR_ACCESS_DENIED;
  target.exists = true;
  if (attributes & kKeptAttributes) target.attributes = attributes & kKeptAttributes;
  return 0;
}

}  // namespace qf
