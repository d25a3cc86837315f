#include "system/files.h"
#include "system/large_buffer.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "system/read_until_end.h"
#include "system/windows/system_call_path.h"
#include "system/windows/unique_handle.h"

namespace qf {

// Only a file's read-only attribute counts: on a folder the same bit marks a
// customised folder (Pictures, Documents), which is writable all the same.
// What the system refuses otherwise shows when the file is opened.
bool IsWriteProtected(const std::filesystem::path& path) {
  const DWORD attributes = ::GetFileAttributesW(SystemCallPath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  return (attributes & FILE_ATTRIBUTE_READONLY) && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFileNotFolder(const std::filesystem::path& path) {
  const DWORD attributes = ::GetFileAttributesW(SystemCallPath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

namespace {

// The volume and the file's number on it, which tell files apart whatever
// their names; nothing when the path opens nothing.
std::optional<std::tuple<DWORD, DWORD, DWORD>> FileIdentity(const std::filesystem::path& path) {
  const UniqueHandle handle(::CreateFileW(SystemCallPath(path).c_str(), 0,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                          nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!handle || !::GetFileInformationByHandle(handle.get(), &info)) return std::nullopt;
  return std::tuple{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

}  // namespace

// Not std::filesystem::equivalent: the C library's stat under it takes
// neither long paths nor their extended form.
bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  const auto identity = FileIdentity(a);
  return identity && identity == FileIdentity(b);
}

namespace {

template <class Bytes>
std::optional<FileReadFailure> ReadOpenFile(HANDLE file, Bytes& bytes, std::uint64_t maxBytes) {
  // A pipe, a console or another device may never end, or block on read.
  if (::GetFileType(file) != FILE_TYPE_DISK) {
    return FileReadFailure{FileReadFailure::kOpen, ERROR_INVALID_FUNCTION};
  }
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(file, &size)) return FileReadFailure{FileReadFailure::kOpen, int(::GetLastError())};
  const auto read = [file](void* data, std::size_t wanted, std::size_t& got) {
    // ReadFile counts in 32 bits.
    DWORD count = 0;
    if (!::ReadFile(file, data, DWORD(std::min<std::size_t>(wanted, 1u << 30)), &count, nullptr)) {
      return int(::GetLastError());
    }
    got = count;
    return 0;
  };
  return ReadUntilEnd(read, bytes, std::uint64_t(std::max<LONGLONG>(size.QuadPart, 0)), maxBytes,
                      ERROR_FILE_TOO_LARGE);
}

}  // namespace

template <class Bytes>
std::optional<FileReadFailure> ReadRegularFile(const std::filesystem::path& file, Bytes& bytes,
                                               std::uint64_t maxBytes) {
  // Others may read the file meanwhile but not write it.
  const UniqueHandle handle(::CreateFileW(SystemCallPath(file).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                          OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!handle) {
    const DWORD error = ::GetLastError();
    bytes.clear();
    const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    return FileReadFailure{missing ? FileReadFailure::kMissing : FileReadFailure::kOpen, int(error)};
  }
  const auto failure = ReadOpenFile(handle.get(), bytes, maxBytes);
  if (failure) bytes.clear();
  return failure;
}

template std::optional<FileReadFailure> ReadRegularFile(const std::filesystem::path&,
                                                        std::string&, std::uint64_t);
template std::optional<FileReadFailure> ReadRegularFile(const std::filesystem::path&,
                                                        PixelBytes&, std::uint64_t);

// Not std::filesystem::directory_iterator: the C library's listing under it
// takes no folder past 260 characters.
std::vector<std::filesystem::path> RegularFilesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> names;
  WIN32_FIND_DATAW found;
  const HANDLE search = ::FindFirstFileExW(SystemCallPath(folder / L"*").c_str(), FindExInfoBasic, &found,
                                           FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return names;
  constexpr DWORD kNotAFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
  do {
    if (!(found.dwFileAttributes & kNotAFile)) names.emplace_back(found.cFileName);
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  return names;
}

bool RemoveFile(const std::filesystem::path& path) { return ::DeleteFileW(SystemCallPath(path).c_str()); }

}  // namespace qf
