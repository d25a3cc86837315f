#pragma once

#include <windows.h>

#include <cstddef>
#include <utility>

namespace qf {

// Owns one kernel handle (a file, most often) and closes it when it goes.
// Both null and INVALID_HANDLE_VALUE mean none, as the calls that make
// handles use either. Code that must see the result of closing calls
// close() itself.
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(HANDLE handle) : handle_(handle) {}
  ~UniqueHandle() { close(); }
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) {
      close();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }

  HANDLE get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }

  // Closes now; 0 or the error code of a failed close.
  DWORD close() {
    if (!*this) return 0;
    return ::CloseHandle(std::exchange(handle_, nullptr)) ? 0 : ::GetLastError();
  }

 private:
  HANDLE handle_ = nullptr;
};

// Writes all `size` bytes to `file`, going on after short writes. Returns
// 0, or the error code (ERROR_DISK_FULL when the system takes nothing more).
DWORD WriteAllBytes(HANDLE file, const void* data, std::size_t size);

}  // namespace qf
