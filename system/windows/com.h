#pragma once

#include <objbase.h>

#include <utility>

namespace qf {

// COM for the lifetime of this object on the calling thread: joins a
// single-threaded apartment unless the thread already is in one of either
// kind, and leaves it again only when it joined.
class ComScope {
 public:
  ComScope() : joined_(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ~ComScope() {
    if (joined_) ::CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;

 private:
  bool joined_;  // S_OK and S_FALSE both count, and both need CoUninitialize
};

// Holds one reference to a COM object and releases it when it goes.
template <class Interface>
class ComPtr {
 public:
  ComPtr() = default;
  // Takes over the one reference to `owned` that the caller holds.
  explicit ComPtr(Interface* owned) : object_(owned) {}
  ~ComPtr() { reset(); }
  ComPtr(ComPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  ComPtr& operator=(ComPtr&& other) noexcept {
    if (this != &other) {
      reset();
      object_ = std::exchange(other.object_, nullptr);
    }
    return *this;
  }

  Interface* get() const { return object_; }
  Interface* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

  // The slot a creating call fills; any object held before is released.
  Interface** put() {
    reset();
    return &object_;
  }
  void** putVoid() { return reinterpret_cast<void**>(put()); }

  // The same object through another of its interfaces; empty when it has
  // none.
  template <class Other>
  ComPtr<Other> as() const {
    ComPtr<Other> other;
    if (object_) object_->QueryInterface(__uuidof(Other), other.putVoid());
    return other;
  }

 private:
  void reset() {
    if (object_) std::exchange(object_, nullptr)->Release();
  }

  Interface* object_ = nullptr;
};

}  // namespace qf
