#include "codecs/windows/byte_source_stream.h"

#include <cstdint>
#include <cstring>

namespace qf {

ComPtr<ByteSourceStream> ByteSourceStream::Make(ByteSource& source) {
  return ComPtr<ByteSourceStream>(new ByteSourceStream(source));
}

void ByteSourceStream::rethrowFailure() const {
  if (failure_) std::rethrow_exception(failure_);
}

HRESULT ByteSourceStream::QueryInterface(REFIID id, void** object) {
  if (!object) return E_POINTER;
  if (id == IID_IUnknown || id == IID_ISequentialStream || id == IID_IStream) {
    *object = static_cast<IStream*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG ByteSourceStream::AddRef() { return static_cast<ULONG>(::InterlockedIncrement(&references_)); }

ULONG ByteSourceStream::Release() {
  const LONG left = ::InterlockedDecrement(&references_);
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

HRESULT ByteSourceStream::Read(void* into, ULONG count, ULONG* done) {
  if (done) *done = 0;
  if (!into) return STG_E_INVALIDPOINTER;
  std::size_t read = 0;
  try {
    if (at_ < file_.source().size()) read = file_.readAt(at_, {static_cast<std::uint8_t*>(into), count});
  } catch (...) {
    if (!failure_) failure_ = std::current_exception();
    return STG_E_READFAULT;
  }
  at_ += read;
  if (done) *done = static_cast<ULONG>(read);
  return read == count ? S_OK : S_FALSE;
}

HRESULT ByteSourceStream::Write(const void* /*from*/, ULONG /*count*/, ULONG* done) {
  if (done) *done = 0;
  return STG_E_ACCESSDENIED;
}

HRESULT ByteSourceStream::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* offset) {
  std::int64_t base = 0;
  switch (origin) {
    case STREAM_SEEK_SET: break;
    case STREAM_SEEK_CUR: base = static_cast<std::int64_t>(at_); break;
    case STREAM_SEEK_END: base = static_cast<std::int64_t>(file_.source().size()); break;
    default: return STG_E_INVALIDFUNCTION;
  }
  // Before the start is refused; offsets count in 63 bits, far beyond any file.
  if (move.QuadPart < -base || (move.QuadPart > 0 && move.QuadPart > INT64_MAX - base)) return STG_E_INVALIDFUNCTION;
  at_ = static_cast<std::uint64_t>(base + move.QuadPart);
  if (offset) offset->QuadPart = at_;
  return S_OK;
}

HRESULT ByteSourceStream::SetSize(ULARGE_INTEGER /*size*/) { return STG_E_ACCESSDENIED; }

HRESULT ByteSourceStream::CopyTo(IStream* /*to*/, ULARGE_INTEGER /*count*/, ULARGE_INTEGER* /*read*/,
                                 ULARGE_INTEGER* /*written*/) {
  return E_NOTIMPL;
}

HRESULT ByteSourceStream::Commit(DWORD /*flags*/) { return STG_E_ACCESSDENIED; }

HRESULT ByteSourceStream::Revert() { return E_NOTIMPL; }

HRESULT ByteSourceStream::LockRegion(ULARGE_INTEGER /*offset*/, ULARGE_INTEGER /*count*/, DWORD /*type*/) {
  return STG_E_INVALIDFUNCTION;
}

HRESULT ByteSourceStream::UnlockRegion(ULARGE_INTEGER /*offset*/, ULARGE_INTEGER /*count*/, DWORD /*type*/) {
  return STG_E_INVALIDFUNCTION;
}

HRESULT ByteSourceStream::Stat(STATSTG* status, DWORD /*flags*/) {
  if (!status) return STG_E_INVALIDPOINTER;
  std::memset(status, 0, sizeof *status);
  status->type = STGTY_STREAM;
  status->cbSize.QuadPart = file_.source().size();
  status->grfMode = STGM_READ;
  return S_OK;
}

HRESULT ByteSourceStream::Clone(IStream** copy) {
  if (copy) *copy = nullptr;
  return E_NOTIMPL;
}

}  // namespace qf
