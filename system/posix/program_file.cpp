#include "system/program_file.h"

#include "base/app_error.h"
#include "base/messages.h"
#include "system/system_error.h"

namespace qf {

std::filesystem::path ProgramFilePath() {
  std::error_code error;
  std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) throw AppError(NoProgramLocationMessage(SystemErrorText(error.value())));
  return file;
}

}  // namespace qf
