#include "system/program_file.h"

#include <windows.h>

#include <string>

#include "base/app_error.h"
#include "base/extended_path.h"
#include "base/messages.h"
#include "system/system_error.h"

namespace qf {

std::filesystem::path ProgramFilePath() {
  // The path may be longer than MAX_PATH; the buffer grows until it fits.
  std::wstring file(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(nullptr, file.data(), static_cast<DWORD>(file.size()));
    if (length == 0) {
      throw AppError(NoProgramLocationMessage(SystemErrorText(int(::GetLastError()))));
    }
    if (length < file.size()) {
      // A program started by its extended path is named by its usual one,
      // as the user knows it.
      const std::u16string usual = UsualPath(std::u16string(file.begin(), file.begin() + length));
      return std::wstring(usual.begin(), usual.end());
    }
    file.resize(file.size() * 2);
  }
}

}  // namespace qf
