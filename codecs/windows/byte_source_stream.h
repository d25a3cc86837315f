#pragma once

#include <objidl.h>

#include <cstdint>
#include <exception>

#include "system/byte_source.h"
#include "system/windows/com.h"

namespace qf {

// A picture's bytes as a read-only COM stream, so that a system decoder
// reads the file where it asks instead of taking it whole. Writing,
// resizing, locking and cloning are refused. COM calls must not throw: a
// failure to read the source is kept, the read reports STG_E_READFAULT, and
// rethrowFailure() throws it once the caller's system call has returned.
class ByteSourceStream final : public IStream {
 public:
  // A stream at offset 0 of `source`, which must outlive it.
  static ComPtr<ByteSourceStream> Make(ByteSource& source);

  // Throws the first failure a read met, if any: the source's
  // AppError(Failure::kStreamRead), or AppError(Failure::kOutOfResources).
  void rethrowFailure() const;

  // IUnknown: the stream is an IStream, an ISequentialStream and an
  // IUnknown, and goes when its last reference is released.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // Reads from the current offset on: S_OK when all `count` bytes came,
  // S_FALSE when the end came first.
  HRESULT STDMETHODCALLTYPE Read(void* into, ULONG count, ULONG* done) override;
  HRESULT STDMETHODCALLTYPE Write(const void* from, ULONG count, ULONG* done) override;
  // Any offset from 0 on, the end of the source and beyond included.
  HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* offset) override;
  HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER size) override;
  HRESULT STDMETHODCALLTYPE CopyTo(IStream* to, ULARGE_INTEGER count, ULARGE_INTEGER* read,
                                   ULARGE_INTEGER* written) override;
  HRESULT STDMETHODCALLTYPE Commit(DWORD flags) override;
  HRESULT STDMETHODCALLTYPE Revert() override;
  HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD type) override;
  HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD type) override;
  // The source's size, as a stream open for reading; no name.
  HRESULT STDMETHODCALLTYPE Stat(STATSTG* status, DWORD flags) override;
  HRESULT STDMETHODCALLTYPE Clone(IStream** copy) override;

 private:
  explicit ByteSourceStream(ByteSource& source) : file_(source) {}
  ~ByteSourceStream() = default;

  LONG references_ = 1;
  BufferedReader file_;  // a decoder's many small reads cost few of the source's
  std::uint64_t at_ = 0;
  std::exception_ptr failure_;
};

}  // namespace qf
