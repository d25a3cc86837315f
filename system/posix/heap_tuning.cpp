#include "system/heap_tuning.h"

#include <malloc.h>

namespace qf {

void KeepFreedMemoryForReuse() {
  // Every block comes from the heap, and the heap never shrinks on its own.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, -1);
  // Worker threads share that heap: heaps of their own would be handed
  // back to the system whenever they empty, each picture paying again.
  mallopt(M_ARENA_MAX, 1);
}

void ReturnFreedMemory() { malloc_trim(0); }

}  // namespace qf
