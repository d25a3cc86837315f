#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace qf::test {

// Every file, folder and link below `root` with what it holds ("<folder>",
// "-> target" or the file's bytes): equal snapshots mean nothing below
// `root` was created, deleted or changed.
std::map<std::filesystem::path, std::string> FolderSnapshot(
    const std::filesystem::path& root);

// The names (UTF-8) of what `folder` holds, one level deep.
std::set<std::string> NamesIn(const std::filesystem::path& folder);

}  // namespace qf::test
