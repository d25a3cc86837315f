#include "system/windows/unique_handle.h"

#include <algorithm>

namespace qf {

DWORD WriteAllBytes(HANDLE file, const void* data, std::size_t size) {
  const auto* next = static_cast<const unsigned char*>(data);
  while (size > 0) {
    // WriteFile counts in 32 bits.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    DWORD written = 0;
    if (!::WriteFile(file, next, chunk, &written, nullptr)) return ::GetLastError();
    if (written == 0) return ERROR_DISK_FULL;
    next += written;
    size -= written;
  }
  return 0;
}

}  // namespace qf
