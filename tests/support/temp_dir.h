#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace qf::test {

// A fresh folder under the system's temporary folder, removed with all its
// content (write protection included) when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const {
    return path_ / name;
  }

 private:
  std::filesystem::path path_;
};

// The whole content of a file as bytes ("" when it cannot be read).
std::string ReadBytes(const std::filesystem::path& file);

// Replaces a file's content with `bytes`, creating it when missing.
void WriteBytes(const std::filesystem::path& file, std::string_view bytes);

}  // namespace qf::test
