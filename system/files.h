#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "system/large_buffer.h"

namespace qf {

// The folder a file is in; "." for a bare name.
std::filesystem::path FolderOf(const std::filesystem::path& file);

// The path made absolute against the current directory and tidied, as
// UTF-8: the form in which file errors name a file.
std::string FullPathText(const std::filesystem::path& path);

// True when `path` exists and must not be written: the system refuses write
// access, or the user marked it read-only (a mode without any write bit, the
// read-only attribute of a file on Windows). The second rule keeps such a
// file safe even when the program runs as root.
bool IsWriteProtected(const std::filesystem::path& path);

// True when both paths name one existing file, through a link or not.
bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// True when something other than a folder stands at `path`: a file, or a
// link that leads to one.
bool IsFileNotFolder(const std::filesystem::path& path);

// The names of the regular files in `folder` (no folders, links or
// devices), without the folder; none when it cannot be listed.
std::vector<std::filesystem::path> RegularFilesIn(const std::filesystem::path& folder);

// Removes the file at `path`; false when the system refuses.
bool RemoveFile(const std::filesystem::path& path);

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

// Throws the create error for `output` when it is already the same file as
// `source` (a link made by hand): creating it would destroy the picture.
void RefuseToReplaceSource(const std::filesystem::path& output,
                           const std::filesystem::path& source);

// An output file, created empty (replacing a file of that name) and
// written in full or left empty. Closed on destruction.
class OutputFile {
 public:
  // Throws AppError "ファイル "<full path>" を作成できません。<reason>" when the
  // folder or an existing file of that name is write-protected, or creation
  // fails; an existing file is then left exactly as it was.
  explicit OutputFile(const std::filesystem::path& path);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Writes all of `bytes` and closes the file. When the system takes only
  // part (a full disk), the file is cut back to empty and AppError
  // "ファイル "<full path>" に書き込めません。<reason>" is thrown.
  void writeAllAndClose(std::span<const std::uint8_t> bytes);

 private:
  struct Handle;  // the system's handle of the open file
  std::filesystem::path path_;
  std::unique_ptr<Handle> handle_;
};

}  // namespace qf
