#include "bench/contender.h"

namespace qf::bench {

std::vector<std::unique_ptr<Contender>> AllContenders() {
  std::vector<std::unique_ptr<Contender>> all;
  all.push_back(MakeFloor());
  all.push_back(MakeOurs());
#ifdef QF_BENCH_HAVE_VIPS
  all.push_back(MakeLibvips());
#endif
  all.push_back(MakeImageMagick());
  return all;
}

}  // namespace qf::bench
