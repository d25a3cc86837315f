#!/usr/bin/env bash
# The test suite built with AddressSanitizer and UndefinedBehaviorSanitizer
# (build-asan/), the batch tests with ThreadSanitizer (build-tsan/), then each
# fuzz target (build-fuzz/) for a bounded time from the seed corpora. Fails on
# any finding. FUZZ_SECONDS sets the time a target.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh clang libclang-rt-14-dev >/dev/null

jobs="$(nproc)"
clang=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export LSAN_OPTIONS="suppressions=$PWD/fuzz/leaks_outside_our_code.txt:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

cmake -S . -B build-asan "${clang[@]}" -DQF_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir build-asan --output-on-failure -j"$jobs"

# The batch's worker threads under ThreadSanitizer: the portable batch tests,
# which load no uninstrumented toolkit.
cmake -S . -B build-tsan "${clang[@]}" -DQF_SANITIZE_THREAD=ON >/dev/null
cmake --build build-tsan -j"$jobs" --target test_app
TSAN_OPTIONS=halt_on_error=1 build-tsan/test_app

fuzz_targets=(fuzz_open_picture fuzz_convert_picture fuzz_profile_document fuzz_version_query)
cmake -S . -B build-fuzz "${clang[@]}" -DQF_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build build-fuzz -j"$jobs" --target "${fuzz_targets[@]}"
fuzz/seed_corpora.sh build-fuzz/corpora
for target in "${fuzz_targets[@]}"; do
  echo "== $target for ${FUZZ_SECONDS:-60} s"
  mkdir -p "build-fuzz/findings/$target"
  QT_QPA_PLATFORM=offscreen "build-fuzz/$target" -max_total_time="${FUZZ_SECONDS:-60}" \
    -timeout=10 -rss_limit_mb=2560 -close_fd_mask=2 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/findings/$target/" "build-fuzz/corpora/$target"
done
