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

// One set for each format the decoders stream (PNG, TIFF, BMP) and each
// of `megapixels`, one picture each, 3:2, made synthetically in `folder`;
// with a 1-megapixel set of each format first, against which the larger
// ones' peak memory is to be flat.
std::vector<PictureSet> MakeLargeSets(const std::filesystem::path& folder, const std::vector<int>& megapixels);

// Copies the pictures of `source` (by their extensions, as the batch takes
// them) into `folder`, so that outputs never land among the user's files.
// JPEGs (by content) form one set, other formats another.
std::vector<PictureSet> CopyPhotoSets(const std::filesystem::path& source,
                                      const std::filesystem::path& folder);

}  // namespace qf::bench
