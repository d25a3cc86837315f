#pragma once

#include <windows.h>

#include <utility>

namespace qf {

// Owns one open registry key and closes it when it goes.
class RegistryKey {
 public:
  RegistryKey() = default;
  ~RegistryKey() {
    if (key_) ::RegCloseKey(key_);
  }
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  HKEY get() const { return key_; }
  explicit operator bool() const { return key_ != nullptr; }
  HKEY* put() { return &key_; }  // for RegOpenKeyExW, on an empty owner only

 private:
  HKEY key_ = nullptr;
};

}  // namespace qf
