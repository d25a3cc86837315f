#pragma once

namespace qf {

// Keeps memory that the program frees in its own heap, ready for the next
// picture, instead of handing it back to the system: large blocks (a
// progressive JPEG's coefficients, the decoded frame) would otherwise be
// mapped afresh for every picture and every page faulted in and zeroed
// again. Every thread allocates from that one heap. Called once at program
// start, before any other thread exists.
void KeepFreedMemoryForReuse();

// Hands memory that is free in the heap back to the system, for the moment
// before one conversion may need the whole memory budget.
void ReturnFreedMemory();

}  // namespace qf
