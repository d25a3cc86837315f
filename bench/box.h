#pragma once

namespace qf::bench {

// Every contender fits each picture into this box.
constexpr int kBoxWidth = 800;
constexpr int kBoxHeight = 600;

}  // namespace qf::bench
