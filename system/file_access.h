#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "system/large_buffer.h"

namespace qf {

// The path made absolute against the current directory and tidied, as
// UTF-8: the form in which file errors name a file.
std::string FullPathText(const std::filesystem::path& path);

// Reads a whole file into `bytes` (whose capacity is reused). Throws
// AppError "ファイル <full path> は開けません。 <reason> " when it cannot be
// opened (missing, a folder, no access) and "ストリームからの読み取りエラー"
// when reading fails part way.
void ReadWholeFile(const std::filesystem::path& path, PixelBytes& bytes);

// True when both paths name one existing file, through a link or not.
bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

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
