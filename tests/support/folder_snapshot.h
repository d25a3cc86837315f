#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace qf::test {

// Every file, folder and link below `root` with what it holds ("<folder>",
// "-> target" or the file's bytes): equal snapshots mean nothing below
// `root` was created, deleted or changed.
std::map<std::filesystem::path, std::string> FolderSnapshot(
    const std::filesystem::path& root);

}  // namespace qf::test
