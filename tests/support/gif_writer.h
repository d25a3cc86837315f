#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace qf::test {

// A GIF to write: one image on a logical screen, compressed by an LZW coder
// whose use of clear codes can be chosen.
struct GifPicture {
  int screenWidth = 0;
  int screenHeight = 0;
  int left = 0;  // the image's place on the screen
  int top = 0;
  int width = 0;
  int height = 0;
  bool interlaced = false;                // rows stored in the four passes' order
  std::vector<std::uint8_t> globalTable;  // R, G, B per entry, 2 to 256 entries, a power of 2; none if empty
  std::vector<std::uint8_t> localTable;   // the same
  int screenTableField = 0;               // the screen's table size field where there is no global table
  int backgroundIndex = 0;
  int transparentIndex = -1;  // a Graphic Control Extension before the image names it when 0 or more
  int codeSize = 8;
  int clearEvery = 0;                    // a clear code after every so many codes; 0: none but the first
  bool clearWhenFull = true;             // a clear code once 4096 codes are in use; else the full table is kept
  std::vector<std::uint8_t> indices;     // the image's pixels, rows top to bottom
  std::vector<std::uint8_t> data;        // written as the image's data in place of the coded indices, if not empty
  std::vector<std::uint8_t> afterImage;  // blocks between the image and the trailer
};

// The picture's file: header, screen, global table, Graphic Control
// Extension, image descriptor, local table, code size, data sub-blocks and
// trailer.
std::vector<std::uint8_t> EncodeGif(const GifPicture& picture);

// Codes of the given widths, lowest bit first, in data sub-blocks with
// their terminator: data no coder would write.
std::vector<std::uint8_t> GifSubBlocksOfCodes(const std::vector<std::pair<int, int>>& codesAndWidths);

}  // namespace qf::test
