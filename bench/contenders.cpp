#include "bench/contenders.h"

namespace qf::bench {

std::vector<ContenderInfo> AllContenders() {
  std::vector<ContenderInfo> all;
  all.push_back({"floor", "qf_bench_floor", true});
  all.push_back({"ours", "qf_bench_ours", false, true});
#ifdef QF_BENCH_HAVE_VIPS
  all.push_back({"libvips", "qf_bench_libvips", false});
#endif
  all.push_back({"ImageMagick", "qf_bench_imagemagick", false});
  return all;
}

}  // namespace qf::bench
