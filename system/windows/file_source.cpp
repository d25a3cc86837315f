#include "system/file_source.h"

#include <windows.h>

#include <algorithm>

#include "base/app_error.h"
#include "base/messages.h"
#include "system/files.h"
#include "system/system_error.h"
#include "system/windows/system_call_path.h"
#include "system/windows/unique_handle.h"

namespace qf {

struct FileSource::Handle {
  UniqueHandle file;
};

FileSource::FileSource(const std::filesystem::path& path, PixelBytes& wholeBytes)
    : handle_(std::make_unique<Handle>()), wholeBytes_(wholeBytes) {
  const auto refuse = [&](DWORD error) {
    throw AppError(CannotOpenFileMessage(FullPathText(path), SystemErrorText(static_cast<int>(error))));
  };
  // Others may read the file meanwhile but not write it.
  handle_->file = UniqueHandle(::CreateFileW(SystemCallPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                             FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!handle_->file) refuse(::GetLastError());
  // A pipe, a console or another device may never end, or block on read.
  if (::GetFileType(handle_->file.get()) != FILE_TYPE_DISK) refuse(ERROR_INVALID_FUNCTION);
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(handle_->file.get(), &size)) refuse(::GetLastError());
  size_ = static_cast<std::uint64_t>(std::max<LONGLONG>(size.QuadPart, 0));
}

FileSource::~FileSource() = default;

std::size_t FileSource::readOnce(std::uint64_t offset, std::span<std::uint8_t> into) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  // ReadFile counts in 32 bits.
  DWORD count = 0;
  if (!::ReadFile(handle_->file.get(), into.data(), static_cast<DWORD>(std::min<std::size_t>(into.size(), 1u << 30)),
                  &count, &at)) {
    if (::GetLastError() == ERROR_HANDLE_EOF) return 0;
    throw AppError(Failure::kStreamRead);
  }
  return count;
}

}  // namespace qf
