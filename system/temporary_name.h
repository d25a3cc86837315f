#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace qf {

// A safe save writes its temporary beside the file it replaces and names it
// after that file and the process that writes it:
// "." + file name + ".tmp-" + process id + "-" + a running number of that
// process, both numbers in decimal without leading zeros. A temporary whose
// process no longer runs can only be a leftover, and its name alone says so.

// The name of temporary `number` of process `processId` beside `file`.
std::filesystem::path TemporaryPath(const std::filesystem::path& file, std::uint32_t processId,
                                    std::uint32_t number);

// A name for a new temporary beside `file` written by this process: each
// call gives the next running number, from any thread. A file of that name
// may still stand there (left by an earlier process of the same id), so
// the caller creates it exclusively and asks again while it exists.
std::filesystem::path NextTemporaryPath(const std::filesystem::path& file);

// The process id in `name` when `name` is exactly a temporary name of
// `file`; nothing for any other name, however alike.
std::optional<std::uint32_t> TemporaryWriter(const std::filesystem::path& file,
                                             const std::filesystem::path& name);

// Removes the temporaries beside `file` that processes no longer running
// left there (system/process.h). A temporary of a running process stays:
// it may still be written. Failures are not reported; what cannot be
// removed stays for the next time.
void RemoveStaleTemporaries(const std::filesystem::path& file);

}  // namespace qf
