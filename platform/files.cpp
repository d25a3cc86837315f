#include "platform/files.h"

#include <sys/stat.h>
#include <unistd.h>

namespace qf {

bool IsWriteProtected(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return false;
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
  return ::access(path.c_str(), W_OK) != 0;
}

}  // namespace qf
