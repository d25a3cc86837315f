#pragma once

namespace qf {

// How many processors this process may run on (its affinity, so that
// `taskset -c 0` gives 1); at least 1.
int UsableProcessorCount();

}  // namespace qf
