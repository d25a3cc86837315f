#include "system/system_error.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace qf {
namespace {

TEST(SystemErrorWindows, TextsLoseTheirTrailingFullStopAndLineEnd) {
  for (const DWORD code : {DWORD{ERROR_FILE_NOT_FOUND}, DWORD{ERROR_ACCESS_DENIED}, DWORD{ERROR_DISK_FULL}}) {
    const std::string text = SystemErrorText(int(code));
    ASSERT_FALSE(text.empty()) << code;
    EXPECT_NE(text.back(), '.') << text;
    EXPECT_GT(static_cast<unsigned char>(text.back()), ' ') << text;
  }
}

TEST(SystemErrorWindows, ACodeWithoutTextGivesNothing) {
  EXPECT_EQ(SystemErrorText(0x7FFFFFF0), "");
}

}  // namespace
}  // namespace qf
