#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace qf {

// True when `path` exists and must not be written: the system refuses write
// access, or the user marked it read-only (a mode without any write bit, the
// read-only attribute of a file on Windows). The second rule keeps such a
// file safe even when the program runs as root.
bool IsWriteProtected(const std::filesystem::path& path);

struct FileReadFailure {
  enum Stage { kMissing, kOpen, kSize, kRead } stage;  // kMissing: nothing at the path
  int error;  // the system's error code (SystemErrorText); its "too large" for kSize
};

// Reads a whole regular file into `bytes` (String or byte vector; its
// capacity is reused). Anything else is refused without waiting on it (a
// folder, a pipe or a device, kOpen), and so is a file larger
// than `maxBytes`, also one that grows past it while being read. On failure
// `bytes` is emptied.
template <class Bytes>
std::optional<FileReadFailure> ReadRegularFile(const std::filesystem::path& file, Bytes& bytes,
                                               std::uint64_t maxBytes);

// The folder a file is in; "." for a bare name.
std::filesystem::path FolderOf(const std::filesystem::path& file);

}  // namespace qf
