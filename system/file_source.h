#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

#include "system/byte_source.h"
#include "system/large_buffer.h"

namespace qf {

// A picture file read where a reader asks, so that a picture that streams
// never has its file in memory whole. The file's size is taken when it is
// opened: bytes it gains later are not read, and bytes it loses read as
// its end. Once whole() has read it, reads come from that copy.
class FileSource final : public ByteSource {
 public:
  // Opens a regular file. Throws AppError "ファイル <full path> は開けません。
  // <reason> " when it cannot (missing, a folder, a pipe or a device, no
  // access). `wholeBytes` holds the bytes if whole() is asked for (its
  // capacity is reused) and must outlive the source.
  FileSource(const std::filesystem::path& path, PixelBytes& wholeBytes);
  ~FileSource() override;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  std::uint64_t size() const override { return size_; }
  std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> into) override;
  std::span<const std::uint8_t> whole() override;

 private:
  struct Handle;  // the system's handle of the open file
  // Reads at `offset` into `into` once; returns the count or throws.
  std::size_t readOnce(std::uint64_t offset, std::span<std::uint8_t> into);

  std::unique_ptr<Handle> handle_;
  std::uint64_t size_ = 0;
  PixelBytes& wholeBytes_;
  bool wholeRead_ = false;
};

}  // namespace qf
