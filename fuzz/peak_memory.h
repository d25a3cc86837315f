#pragma once

namespace qf::fuzz {

// The most memory this process has held at once so far, in KiB, as the
// system counts it (resident or working set).
long PeakMemoryKb();

}  // namespace qf::fuzz
