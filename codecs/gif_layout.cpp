#include "codecs/gif_layout.h"

#include <cstring>
#include <vector>

#include "base/app_error.h"

namespace qf {

namespace {

constexpr std::uint8_t kImage = 0x2C;
constexpr std::uint8_t kExtension = 0x21;
constexpr std::uint8_t kGraphicControl = 0xF9;
constexpr int kLargestCodeSize = 12;
constexpr std::array<std::uint8_t, 4> kTransparentBlack{0, 0, 0, 0};
constexpr std::array<std::uint8_t, 4> kTransparentWhite{255, 255, 255, 0};

// The file's bytes one after the other; a file that ends first is a bad
// picture.
class Bytes {
 public:
  explicit Bytes(BufferedReader& file) : file_(file) {}

  void read(std::span<std::uint8_t> into) {
    if (file_.readAt(at_, into) != into.size()) throw AppError(Failure::kBadPicture);
    at_ += into.size();
  }
  std::uint8_t byte() {
    std::uint8_t value = 0;
    read({&value, 1});
    return value;
  }
  // Passes over a chain of sub-blocks, to its terminator.
  void skipSubBlocks() {
    while (const std::uint8_t length = byte()) at_ += length;
  }
  std::uint64_t at() const { return at_; }

 private:
  BufferedReader& file_;
  std::uint64_t at_ = 0;
};

int Little16(const std::uint8_t* bytes) { return bytes[0] | bytes[1] << 8; }

// The entries a colour table of these packed fields holds, present or not.
int TableEntries(std::uint8_t packed) { return 2 << (packed & 0x07); }

std::vector<std::uint8_t> ReadTable(Bytes& bytes, std::uint8_t packed) {
  std::vector<std::uint8_t> table(static_cast<std::size_t>(3 * TableEntries(packed)));
  bytes.read(table);
  return table;
}

// The transparent index of a Graphic Control Extension's sub-blocks, -1
// when it names none.
int TransparentIndexOf(Bytes& bytes) {
  constexpr std::uint8_t kHasTransparentIndex = 0x01;
  std::uint8_t fields[255];
  const std::uint8_t length = bytes.byte();
  if (length == 0) return -1;
  bytes.read({fields, length});
  bytes.skipSubBlocks();
  return length >= 4 && (fields[0] & kHasTransparentIndex) ? fields[3] : -1;
}

}  // namespace

bool GifLayout::coversScreen() const {
  return left == 0 && top == 0 && width >= screen.width && height >= screen.height;
}

GifLayout ReadGifLayout(BufferedReader& file) {
  Bytes bytes(file);
  std::uint8_t header[13];
  bytes.read(header);
  if (std::memcmp(header, "GIF87a", 6) != 0 && std::memcmp(header, "GIF89a", 6) != 0) {
    throw AppError(Failure::kBadPicture);
  }
  const std::uint8_t screenFields = header[10];
  const bool globalTable = (screenFields & 0x80) != 0;
  const std::vector<std::uint8_t> global = globalTable ? ReadTable(bytes, screenFields) : std::vector<std::uint8_t>{};

  int transparent = -1;
  for (std::uint8_t introducer = bytes.byte(); introducer != kImage; introducer = bytes.byte()) {
    if (introducer != kExtension) throw AppError(Failure::kBadPicture);  // the trailer, or garbage
    if (bytes.byte() == kGraphicControl) {
      transparent = TransparentIndexOf(bytes);  // the last one before the image counts
    } else {
      bytes.skipSubBlocks();
    }
  }

  GifLayout layout;
  std::uint8_t descriptor[9];
  bytes.read(descriptor);
  layout.left = Little16(descriptor);
  layout.top = Little16(descriptor + 2);
  layout.width = Little16(descriptor + 4);
  layout.height = Little16(descriptor + 6);
  const std::uint8_t imageFields = descriptor[8];
  layout.interlaced = (imageFields & 0x40) != 0;
  const int screenWidth = Little16(header + 6);
  const int screenHeight = Little16(header + 8);
  layout.screen = {screenWidth != 0 ? screenWidth : layout.left + layout.width,
                   screenHeight != 0 ? screenHeight : layout.top + layout.height};
  if (layout.screen.width == 0 || layout.screen.height == 0) throw AppError(Failure::kBadPicture);

  const bool localTable = (imageFields & 0x80) != 0;
  const std::vector<std::uint8_t> local = localTable ? ReadTable(bytes, imageFields) : std::vector<std::uint8_t>{};
  const std::vector<std::uint8_t>& table = localTable ? local : global;
  const int entries = static_cast<int>(table.size() / 3);
  // Without any table the indices up to the screen's stated table size are
  // black, past it white, as Qt has them.
  const int blackWithoutTable = TableEntries(screenFields);
  layout.translucent = transparent >= 0;
  for (int index = 0; index < 256; ++index) {
    auto& colour = layout.colours[static_cast<std::size_t>(index)];
    if (index < entries) {
      const std::uint8_t* rgb = &table[static_cast<std::size_t>(3 * index)];
      colour = {rgb[2], rgb[1], rgb[0], 255};
    } else {
      colour = table.empty() && index <= blackWithoutTable ? kTransparentBlack : kTransparentWhite;
    }
    if (index == transparent) colour[3] = 0;
    if (!layout.translucent) colour[3] = 255;
  }
  if (layout.coversScreen()) {
    layout.background = {0, 0, 0, static_cast<std::uint8_t>(layout.translucent ? 0 : 255)};
  } else if (layout.translucent || globalTable) {
    // Qt fills the screen from a local table before it has read it, from
    // memory not yet set; black stands in for that.
    const int index = layout.translucent ? transparent : header[11];
    layout.background = localTable && index < entries ? kTransparentBlack : layout.colours[static_cast<std::size_t>(index)];
    if (!layout.translucent) layout.background[3] = 255;
  } else {
    layout.background = {0, 0, 0, 255};
  }

  layout.codeSize = bytes.byte();
  if (layout.codeSize > kLargestCodeSize) throw AppError(Failure::kBadPicture);
  layout.dataAt = bytes.at();
  return layout;
}

}  // namespace qf
