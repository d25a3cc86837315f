#pragma once

// QF_AVX2_TARGET builds one function for x86-64 with AVX2; the rest of its
// file stays at the baseline, so the function may only run once the
// processor has been asked (CanRun in conversion/vector_path.h).
//
// An attribute on the function rather than a file built with -mavx2: such
// a file would also build for AVX2 every inline function it takes from a
// header (std::min, std::vector's members...), and the linker keeps one
// copy of each for the whole program, which may then be the copy that a
// processor without AVX2 cannot run. The attribute keeps AVX2 inside the
// marked functions and what they inline.
//
// QF_HAS_AVX2_PATH is 1 where the compiler builds such functions (GCC and
// Clang for x86-64, ELF or PE alike), 0 elsewhere.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define QF_HAS_AVX2_PATH 1
#define QF_AVX2_TARGET __attribute__((target("avx2")))
#else
#define QF_HAS_AVX2_PATH 0
#endif

// For the body a path's functions share: built into each of them with that
// function's instruction set, never called as a function of its own.
#define QF_INLINE_INTO_EACH_PATH inline __attribute__((always_inline))
