#pragma once

#include <vector>

#include "ui/win32/pictures.h"

namespace qf {

// A window's invisible store of same-sized pictures, drawn by index.
class ImageList {
 public:
  ImageList() = default;
  explicit ImageList(std::vector<Picture> images) : images_(std::move(images)) {}

  const Picture& image(int index) const { return images_.at(static_cast<size_t>(index)); }
  int count() const { return static_cast<int>(images_.size()); }

 private:
  std::vector<Picture> images_;
};

}  // namespace qf
