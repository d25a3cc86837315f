#include "system/system_calls.h"

namespace qf {

SystemCalls& DirectCalls() {
  static SystemCalls direct;
  return direct;
}

}  // namespace qf
