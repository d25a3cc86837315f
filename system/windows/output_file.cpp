#include <windows.h>

#include "base/app_error.h"
#include "system/files.h"
#include "system/system_error.h"
#include "system/windows/system_call_path.h"
#include "system/windows/unique_handle.h"

namespace qf {
namespace {

[[noreturn]] void FailCreate(const std::filesystem::path& path, DWORD error) {
  throw AppError(CannotCreateFileMessage(FullPathText(path), SystemErrorText(int(error))));
}

[[noreturn]] void FailWrite(const std::filesystem::path& path, DWORD error) {
  throw AppError(CannotWriteFileMessage(FullPathText(path), SystemErrorText(int(error))));
}

// Cuts the file back to empty, so that no partial JPEG is left behind.
void MakeEmpty(HANDLE file) {
  LARGE_INTEGER start{};
  if (::SetFilePointerEx(file, start, nullptr, FILE_BEGIN)) ::SetEndOfFile(file);
}

}  // namespace

struct OutputFile::Handle {
  UniqueHandle file;
};

OutputFile::OutputFile(const std::filesystem::path& path) : path_(path) {
  // The read-only attribute is checked by hand as well: Wine, run as root,
  // would replace such a file.
  if (IsWriteProtected(path)) FailCreate(path, ERROR_ACCESS_DENIED);
  // Held exclusively while it is written.
  UniqueHandle file(::CreateFileW(SystemCallPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) FailCreate(path, ::GetLastError());
  // A device name (NUL, COM1) opens too, but is no file to leave behind.
  if (::GetFileType(file.get()) != FILE_TYPE_DISK) FailCreate(path, ERROR_INVALID_FUNCTION);
  handle_ = std::make_unique<Handle>(Handle{std::move(file)});
}

OutputFile::~OutputFile() = default;

void OutputFile::writeAllAndClose(std::span<const std::uint8_t> bytes) {
  UniqueHandle& file = handle_->file;
  if (const DWORD error = WriteAllBytes(file.get(), bytes.data(), bytes.size())) {
    MakeEmpty(file.get());
    FailWrite(path_, error);
  }
  if (const DWORD error = file.close()) FailWrite(path_, error);
}

}  // namespace qf
