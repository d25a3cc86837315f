#include "system/heap_tuning.h"

#include <malloc.h>

namespace qf {

// The process heap of Windows keeps freed blocks for reuse by itself; there
// is nothing to set at start.
void KeepFreedMemoryForReuse() {}

void ReturnFreedMemory() { _heapmin(); }

}  // namespace qf
