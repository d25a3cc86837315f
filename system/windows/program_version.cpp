#include "system/program_version.h"

#include <windows.h>

#include <span>

#include "formats/version_query.h"
#include "system/windows/system_call_path.h"

namespace qf {
namespace {

// A program file opened for its resources alone: none of its code is
// loaded or run. Freed when it goes.
class ResourceFile {
 public:
  // The loader takes no extended form (Wine's neither): a long path goes
  // by its short name.
  explicit ResourceFile(const std::filesystem::path& file)
      : module_(::LoadLibraryExW(UsualLengthPath(file).c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
  ~ResourceFile() {
    if (module_) ::FreeLibrary(module_);
  }
  ResourceFile(const ResourceFile&) = delete;
  ResourceFile& operator=(const ResourceFile&) = delete;

  // The bytes of a resource, as long as this object lives; empty when the
  // file has no such resource.
  std::span<const std::uint8_t> resource(const wchar_t* name, const wchar_t* type) const {
    if (!module_) return {};
    const HRSRC found = ::FindResourceW(module_, name, type);
    const HGLOBAL loaded = found ? ::LoadResource(module_, found) : nullptr;
    const void* data = loaded ? ::LockResource(loaded) : nullptr;
    if (!data) return {};
    return {static_cast<const std::uint8_t*>(data), ::SizeofResource(module_, found)};
  }

 private:
  HMODULE module_;
};

}  // namespace

// The resource itself, where GetFileVersionInfoSizeW and GetFileVersionInfoW
// would open the file twice.
std::vector<std::uint8_t> ReadVersionBlock(const std::filesystem::path& programFile) {
  const ResourceFile file(programFile);
  const auto bytes = file.resource(MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION);
  return {bytes.begin(), bytes.begin() + VersionBlockLength(bytes)};
}

}  // namespace qf
