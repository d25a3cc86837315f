#pragma once

#include <filesystem>

namespace qf {

// The full path of the running program's own file, whatever folder it was
// started from. Throws AppError when the system cannot tell.
std::filesystem::path ProgramFilePath();

}  // namespace qf
