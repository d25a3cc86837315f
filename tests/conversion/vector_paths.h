#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "conversion/vector_path.h"

namespace qf {

// For GoogleTest's messages.
inline void PrintTo(VectorPath path, std::ostream* out) { *out << NameOf(path); }

namespace test {

// A fixture whose tests run once on each vector path, the stretch forced
// onto it, so that the path this processor would not pick is tested too.
// Where the processor cannot run a path its tests skip, saying why.
class OnEachVectorPath : public testing::TestWithParam<VectorPath> {
 protected:
  void SetUp() override {
    if (!CanRun(GetParam())) {
      GTEST_SKIP() << "this processor cannot run the " << NameOf(GetParam()) << " path";
    }
    SetStretchVectorPath(GetParam());
  }
  void TearDown() override { SetStretchVectorPath(before_); }

 private:
  const VectorPath before_ = StretchVectorPath();
};

inline const auto kEveryVectorPath = testing::Values(VectorPath::Baseline, VectorPath::Avx2);

inline std::string VectorPathName(const testing::TestParamInfo<VectorPath>& info) {
  return NameOf(info.param);
}

}  // namespace test
}  // namespace qf
