#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "system/windows/unique_handle.h"
#include "tests/conversion/placement_examples.h"

namespace qf {
namespace {

struct ThreadRun {
  unsigned short controlWord = 0;
  std::string wrong;
};

DWORD WINAPI RunExamples(void* data) {
  auto& run = *static_cast<ThreadRun*>(data);
  __asm__ volatile("fnstcw %0" : "=m"(run.controlWord));
  run.wrong = test::WrongWorkedExamples();
  return 0;
}

// Windows starts threads with the x87 unit rounding to 53 bits, where
// `long double` arithmetic would give 436 rows instead of 437 for one of
// the examples; the emulated 64-bit significand does not depend on it.
TEST(PlacementOnWindowsThreads, WorkedExamplesHoldOnACreateThreadThread) {
  ThreadRun run;
  const UniqueHandle thread(::CreateThread(nullptr, 0, &RunExamples, &run, 0, nullptr));
  ASSERT_TRUE(thread);
  ASSERT_EQ(::WaitForSingleObject(thread.get(), INFINITE), WAIT_OBJECT_0);
  constexpr unsigned short kPrecisionControl = 0x300, k53Bits = 0x200;
  EXPECT_EQ(run.controlWord & kPrecisionControl, k53Bits) << "the thread is not the case to check";
  EXPECT_EQ(run.wrong, "");
}

}  // namespace
}  // namespace qf
