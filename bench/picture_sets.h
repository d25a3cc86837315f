#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qf::bench {

// Pictures measured together; each set gets its own table.
struct PictureSet {
  std::string title;
  std::vector<std::filesystem::path> pictures;
  bool allJpeg = false;
};

// Synthetic camera-like JPEGs, `count` each of 6, 12 and 24 megapixels,
// written into `folder`, each size as a baseline set and the same pictures
// as a progressive set.
std::vector<PictureSet> MakeSyntheticSets(const std::filesystem::path& folder, int count);

// Copies the pictures of `source` (by their extensions, as the batch takes
// them) into `folder`, so that outputs never land among the user's files.
// JPEGs (by content) form one set, other formats another.
std::vector<PictureSet> CopyPhotoSets(const std::filesystem::path& source,
                                      const std::filesystem::path& folder);

}  // namespace qf::bench
