#include "app/batch_run.h"

// Placeholder until the batch run lands.
namespace qf {
void RunBatch(BatchHost&, const std::vector<std::string>&) {}
}  // namespace qf
