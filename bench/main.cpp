// qf_bench [--rounds N] [--count N] [--only NAME,...] [--keep] [--scales] [DIR]
//
// Converts a set of pictures into an 800 x 600 box with our converter, with
// libvips, with ImageMagick, and with bare libjpeg-turbo (the floor), in
// interleaved rounds so that all contenders meet the same machine load.
// Each round starts each contender's runner program afresh, as a batch tool
// starts (its peak memory is that process's maxrss); the runner converts
// one warm-up picture, then times the whole set. The table shows the median
// over rounds of the time per picture.
// Without DIR it makes its own camera-sized synthetic photos.
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>

#include "bench/child_run.h"
#include "bench/box.h"
#include "bench/contenders.h"
#include "bench/dct_scale.h"
#include "bench/decode_cost.h"
#include "bench/picture_sets.h"
#include "bench/report.h"

namespace qf::bench {
namespace {

struct Options {
  int rounds = 5;
  int count = 3;
  std::vector<std::string> only;  // contender names; empty for all
  bool keep = false;
  bool scales = false;  // also time decoding at every DCT scale
  std::filesystem::path photos;
};

[[noreturn]] void Usage() {
  std::fprintf(stderr,
               "usage: qf_bench [--rounds N] [--count N] [--only NAME,...] [--keep] [--scales] [DIR]\n"
               "  DIR       a folder of pictures; without it synthetic photos are made\n"
               "  --rounds  timed rounds per contender and set (default 5)\n"
               "  --count   synthetic photos per size (default 3)\n"
               "  --only    contenders to run: floor, ours, libvips, ImageMagick\n"
               "  --keep    keep the working folder with all outputs\n"
               "  --scales  also show what decoding costs at each DCT scale\n");
  std::exit(2);
}

std::vector<std::string> SplitNames(const std::string& list) {
  std::vector<std::string> names;
  std::istringstream in(list);
  for (std::string name; std::getline(in, name, ',');) names.push_back(name);
  return names;
}

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto number = [&] {
      if (i + 1 >= argc) Usage();
      const int n = std::atoi(argv[++i]);
      if (n < 1) Usage();
      return n;
    };
    if (arg == "--rounds") options.rounds = number();
    else if (arg == "--count") options.count = number();
    else if (arg == "--only" && i + 1 < argc) options.only = SplitNames(argv[++i]);
    else if (arg == "--keep") options.keep = true;
    else if (arg == "--scales") options.scales = true;
    else if (arg.starts_with("-") || !options.photos.empty()) Usage();
    else options.photos = arg;
  }
  return options;
}

// A temporary folder for the pictures and all outputs, removed at the end
// (also when the run fails) unless it is to be kept.
class WorkFolder {
 public:
  explicit WorkFolder(bool keep) : keep_(keep) {
    std::string pattern = (std::filesystem::temp_directory_path() / "qf_bench.XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
  }
  ~WorkFolder() {
    std::error_code ignored;
    if (keep_)
      std::printf("\nPictures and outputs kept in %s\n", path_.c_str());
    else
      std::filesystem::remove_all(path_, ignored);
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  bool keep_;
  std::filesystem::path path_;
};

int Run(const Options& options) {
  std::vector<ContenderInfo> contenders;
  for (auto& contender : AllContenders())
    if (options.only.empty() || std::ranges::count(options.only, contender.name) > 0)
      contenders.push_back(std::move(contender));
  if (contenders.empty()) Usage();

  const WorkFolder folder(options.keep);
  const std::filesystem::path& work = folder.path();
  const std::filesystem::path pictures = work / "pictures";
  std::filesystem::create_directories(pictures);
  const std::vector<PictureSet> sets = options.photos.empty()
                                           ? MakeSyntheticSets(pictures, options.count)
                                           : CopyPhotoSets(options.photos, pictures);
  // A runner's peak counts what this process holds when it forks the
  // runner: hand the picture maker's memory back first.
  malloc_trim(0);

  std::printf("Fitting into %dx%d, quality 100, one thread; times are per picture.\n", kBoxWidth,
              kBoxHeight);
  std::printf("floor: libjpeg-turbo alone (DCT-scaled decode, encode of the box, no resampling).\n");
  std::printf("Peak memory includes what each runner holds before any picture:");
  for (const ContenderInfo& contender : contenders)
    std::printf(" %s %.1f MiB%s", contender.name.c_str(), IdlePeakMiB(contender),
                &contender == &contenders.back() ? ".\n" : ",");

  for (const PictureSet& set : sets) {
    std::vector<std::vector<RoundResult>> results(contenders.size());
    for (int round = 0; round < options.rounds; ++round) {
      for (size_t c = 0; c < contenders.size(); ++c) {
        const ContenderInfo& contender = contenders[c];
        if (contender.jpegOnly && !set.allJpeg) continue;
        const auto output = work / "out" / contender.name;
        std::filesystem::create_directories(output);
        std::fprintf(stderr, "round %d/%d: %s\n", round + 1, options.rounds, contender.name.c_str());
        results[c].push_back(RunRound(contender, set.pictures, output));
      }
    }
    std::vector<Summary> rows;
    for (size_t c = 0; c < contenders.size(); ++c)
      if (!results[c].empty()) rows.push_back(Summarise(contenders[c].name, results[c]));
    if (rows.empty()) continue;
    PrintTable(set.title, options.rounds, set.allJpeg, rows);
    if (set.allJpeg) std::printf("  DCT scales: %s\n", DescribeDctScales(set.pictures).c_str());
    if (set.allJpeg && options.scales) {
      PrintDecodeCostByScale(set.pictures);
      malloc_trim(0);  // as above: keep later children's peaks clean
    }
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace
}  // namespace qf::bench

int main(int argc, char** argv) {
  try {
    return qf::bench::Run(qf::bench::ParseOptions(argc, argv));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qf_bench: %s\n", e.what());
    return 1;
  }
}
