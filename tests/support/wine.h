#pragma once

namespace qf::test {

// True when the test program runs under Wine, whose system calls differ
// from Windows' in a few documented ways the tests allow for.
bool RunningUnderWine();

}  // namespace qf::test
