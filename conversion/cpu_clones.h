#pragma once

// Marks a hot loop to be compiled twice, for AVX2 and for the x86-64
// baseline (SSE2), the better one picked when the program starts. AVX2 has
// the 32-bit multiplies that SSE2 has to emulate. Only where the toolchain
// can pick at load time (GCC or Clang on ELF systems); elsewhere the loop is
// compiled once for the baseline. Not under ThreadSanitizer either: it
// instruments the picking, which runs before its runtime is set up.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define QF_THREAD_SANITIZER
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define QF_THREAD_SANITIZER
#endif

#if defined(__x86_64__) && defined(__ELF__) && (defined(__GNUC__) || defined(__clang__)) && \
    !defined(QF_THREAD_SANITIZER)
#define QF_AVX2_CLONE __attribute__((target_clones("avx2", "default")))
#else
#define QF_AVX2_CLONE
#endif
