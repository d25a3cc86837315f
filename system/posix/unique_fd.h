#pragma once

#include <unistd.h>

#include <cstddef>
#include <utility>

namespace qf {

// Owns one file descriptor and closes it when it goes. Code that must see
// the result of close (a full disk shows up there on some file systems)
// calls close() itself.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int descriptor) : descriptor_(descriptor) {}
  ~UniqueFd() { reset(); }
  UniqueFd(UniqueFd&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
      reset();
      descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
  }

  int get() const { return descriptor_; }
  explicit operator bool() const { return descriptor_ >= 0; }

  // Closes now; 0 or the errno of a failed close.
  int close();

 private:
  void reset() {
    if (descriptor_ >= 0) ::close(std::exchange(descriptor_, -1));
  }

  int descriptor_ = -1;
};

// Writes all `size` bytes to `descriptor`, going on after short writes and
// interrupted calls. Returns 0, or the errno (ENOSPC when the system takes
// nothing more).
int WriteAllBytes(int descriptor, const void* data, std::size_t size);

}  // namespace qf
