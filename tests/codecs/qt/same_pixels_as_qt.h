#pragma once

#include "codecs/picture_decoder.h"

namespace qf::test {

// Fails the test unless `ours` has Qt's size and every byte of Qt's
// pixels; names the first few bytes that differ, with both values.
// (Opacity flags are the caller's to compare: where Qt's are wrong the
// tests say so.)
void ExpectSamePixelsAsQt(const BgraRaster& ours, const BgraRaster& qts);

}  // namespace qf::test
