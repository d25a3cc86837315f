#pragma once

namespace qf {

// The instruction sets the stretch's loops are built for. Every loop is
// written once and built once per path; all paths give the same bytes.
enum class VectorPath {
  Baseline,  // what every processor of the build's target runs (SSE2 on x86-64)
  Avx2,      // x86-64 with AVX2, which multiplies eight 32-bit lanes at once
};

// Whether this build has `path` and this processor runs it. The baseline
// always runs.
bool CanRun(VectorPath path);

// The path a stretch takes when it starts: the best one this processor
// runs, found on first use, unless SetStretchVectorPath chose another.
VectorPath StretchVectorPath();

// Makes stretches started from now on take `path`, so that tests and
// measurements reach the path this processor would not pick. Throws
// std::invalid_argument when CanRun(path) is false. May be called from any
// thread; a stretch that has started keeps its path to the end.
void SetStretchVectorPath(VectorPath path);

// "baseline" or "avx2".
const char* NameOf(VectorPath path);

}  // namespace qf
