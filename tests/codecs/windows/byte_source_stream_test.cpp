#include "codecs/windows/byte_source_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

#include "base/app_error.h"
#include "tests/support/failing_source.h"

namespace qf {
namespace {

std::vector<std::uint8_t> Counting(std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});  // wraps at 256
  return bytes;
}

TEST(ByteSourceStream, SeeksAndReadsWhereAsked) {
  const std::vector<std::uint8_t> bytes = Counting(100);
  MemorySource source(bytes);
  const ComPtr<ByteSourceStream> stream = ByteSourceStream::Make(source);
  // One step after the other: a seek, then a read from where it lands.
  struct Step {
    const char* what;
    DWORD origin;
    LONGLONG move;
    ULONG wanted;
    HRESULT seekResult;
    ULONGLONG at;  // where the read starts
    HRESULT readResult;
    ULONG got;
  };
  const Step steps[] = {
      {"from the start", STREAM_SEEK_SET, 0, 10, S_OK, 0, S_OK, 10},
      {"at an offset", STREAM_SEEK_SET, 50, 5, S_OK, 50, S_OK, 5},
      {"back from the current offset", STREAM_SEEK_CUR, -20, 7, S_OK, 35, S_OK, 7},
      {"on from the current offset", STREAM_SEEK_CUR, 3, 1, S_OK, 45, S_OK, 1},
      {"across the end", STREAM_SEEK_END, -3, 10, S_OK, 97, S_FALSE, 3},
      {"at the end", STREAM_SEEK_END, 0, 1, S_OK, 100, S_FALSE, 0},
      {"past the end", STREAM_SEEK_END, 10, 1, S_OK, 110, S_FALSE, 0},
      {"before the start: refused, the offset stays", STREAM_SEEK_SET, -1, 2, STG_E_INVALIDFUNCTION, 110, S_FALSE, 0},
      {"no such origin", 3, 0, 1, STG_E_INVALIDFUNCTION, 110, S_FALSE, 0},
      {"back from past the end", STREAM_SEEK_CUR, -100, 4, S_OK, 10, S_OK, 4},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    LARGE_INTEGER move{};
    move.QuadPart = step.move;
    ULARGE_INTEGER landed{};
    EXPECT_EQ(stream->Seek(move, step.origin, &landed), step.seekResult);
    if (step.seekResult == S_OK) {
      EXPECT_EQ(landed.QuadPart, step.at);
    }
    std::vector<std::uint8_t> into(step.wanted, 0xEE);
    ULONG got = 99;
    EXPECT_EQ(stream->Read(into.data(), step.wanted, &got), step.readResult);
    ASSERT_EQ(got, step.got);
    for (ULONG i = 0; i < got; ++i) EXPECT_EQ(into[i], bytes[step.at + i]) << i;
  }
}

TEST(ByteSourceStream, StatesTheSourcesSizeAndRefusesChanges) {
  const std::vector<std::uint8_t> bytes = Counting(100);
  MemorySource source(bytes);
  const ComPtr<ByteSourceStream> stream = ByteSourceStream::Make(source);
  STATSTG status{};
  ASSERT_EQ(stream->Stat(&status, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(status.type, static_cast<DWORD>(STGTY_STREAM));
  EXPECT_EQ(status.cbSize.QuadPart, 100u);
  EXPECT_EQ(status.pwcsName, nullptr);

  ULONG written = 99;
  EXPECT_EQ(stream->Write(bytes.data(), 1, &written), STG_E_ACCESSDENIED);
  EXPECT_EQ(written, 0u);
  EXPECT_EQ(stream->SetSize(ULARGE_INTEGER{}), STG_E_ACCESSDENIED);
  EXPECT_EQ(stream->Commit(STGC_DEFAULT), STG_E_ACCESSDENIED);
  IStream* copy = stream.get();
  EXPECT_EQ(stream->Clone(&copy), E_NOTIMPL);
  EXPECT_EQ(copy, nullptr);
}

TEST(ByteSourceStream, CountsItsReferencesThroughEveryInterface) {
  MemorySource source({});
  const ComPtr<ByteSourceStream> stream = ByteSourceStream::Make(source);
  for (const IID& id : {IID_IUnknown, IID_ISequentialStream, IID_IStream}) {
    void* same = nullptr;
    ASSERT_EQ(stream->QueryInterface(id, &same), S_OK);
    EXPECT_EQ(same, static_cast<IStream*>(stream.get()));
    EXPECT_EQ(static_cast<IUnknown*>(same)->Release(), 1u);
  }
  void* other = stream.get();
  EXPECT_EQ(stream->QueryInterface(IID_IPersist, &other), E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(stream->AddRef(), 2u);
  EXPECT_EQ(stream->Release(), 1u);
}

TEST(ByteSourceStream, KeepsAReadFailureForAfterTheCall) {
  // Beyond the bytes that one read of the source takes in ahead.
  constexpr std::size_t kFailFrom = 192 << 10;
  const std::vector<std::uint8_t> bytes = Counting(256 << 10);
  test::FailingSource source(bytes, kFailFrom);
  const ComPtr<ByteSourceStream> stream = ByteSourceStream::Make(source);
  std::uint8_t into[20] = {};
  ULONG got = 0;
  EXPECT_EQ(stream->Read(into, 20, &got), S_OK);
  EXPECT_NO_THROW(stream->rethrowFailure());
  LARGE_INTEGER failing{};
  failing.QuadPart = kFailFrom;
  ASSERT_EQ(stream->Seek(failing, STREAM_SEEK_SET, nullptr), S_OK);
  got = 99;
  EXPECT_EQ(stream->Read(into, 20, &got), STG_E_READFAULT);
  EXPECT_EQ(got, 0u);
  try {
    stream->rethrowFailure();
    ADD_FAILURE() << "nothing thrown";
  } catch (const AppError& error) {
    EXPECT_EQ(error.failure(), Failure::kStreamRead);
  }
}

}  // namespace
}  // namespace qf
