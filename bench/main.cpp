// qf_bench [--rounds N] [--count N] [--only NAME,...] [--keep] [--scales] [--large MP,...] [DIR]
//
// Converts sets of pictures into an 800 x 600 box with Quadrafit, with
// libvips, with ImageMagick, and with bare libjpeg-turbo (the floor), in
// interleaved rounds so that all contenders meet the same machine load.
// Each round of a contender is a fresh process over the whole set, timed
// from start to exit as a user waits for it: Quadrafit is the program
// itself (`quadrafit -1 PICTURE...`, a copy with its settings beside it),
// the others their runner programs. The runners also report the time per
// picture once warm, inside the process. Two sections: one processor
// (libvips and ImageMagick told to use one thread) and all processors
// (their default threads; the floor as one process per processor, each
// with its share of the set, which is what the machine gives independent
// jobs). Tables show medians over rounds.
// Without DIR it makes its own camera-sized synthetic photos, baseline and
// progressive.
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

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
  int rounds = 3;
  int count = 8;
  std::vector<std::string> only;  // contender names; empty for all
  bool keep = false;
  bool scales = false;  // also time decoding at every DCT scale
  std::vector<int> largeMegapixels;  // large PNG, TIFF and BMP instead of photos
  std::filesystem::path photos;
};

[[noreturn]] void Usage() {
  std::fprintf(stderr,
               "usage: qf_bench [--rounds N] [--count N] [--only NAME,...] [--keep] [--scales]\n"
               "                [--large MP,...] [DIR]\n"
               "  DIR       a folder of pictures; without it synthetic photos are made\n"
               "  --rounds  timed rounds per contender, set and section (default 3)\n"
               "  --count   synthetic photos per size (default 8)\n"
               "  --only    contenders to run: floor, ours, libvips, ImageMagick\n"
               "  --keep    keep the working folder with all outputs\n"
               "  --scales  also show what decoding costs at each DCT scale\n"
               "  --large   synthetic PNG, TIFF and BMP of these megapixels (and 1) instead\n");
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
    else if (arg == "--large" && i + 1 < argc) {
      for (const std::string& size : SplitNames(argv[++i])) {
        const int megapixels = std::atoi(size.c_str());
        if (megapixels < 1) Usage();
        options.largeMegapixels.push_back(megapixels);
      }
    }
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

// A copy of the program in its own folder, beside a settings file whose
// preset 1 is the bench's box.
std::filesystem::path ProgramCopy(const std::filesystem::path& folder) {
  const auto built = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "quadrafit";
  std::filesystem::create_directories(folder);
  const auto copy = folder / "quadrafit";
  std::filesystem::copy_file(built, copy);
  std::ofstream settings(folder / "QF.ini", std::ios::binary);
  settings << "Quadrafit\r\nSet up Files\r\n[1]\r\nPower=0\r\nH=" << kBoxHeight << "\r\nW=" << kBoxWidth
           << "\r\nColor=0\r\n";
  if (!settings.flush()) throw std::runtime_error("cannot write the bench's settings file");
  return copy;
}

using Results = std::vector<std::vector<RoundResult>>;  // per contender, per round

std::vector<Summary> Summaries(const std::vector<ContenderInfo>& contenders, const Results& results) {
  std::vector<Summary> rows;
  for (size_t c = 0; c < contenders.size(); ++c)
    if (!results[c].empty()) rows.push_back(Summarise(contenders[c].name, results[c]));
  return rows;
}

void PrintSet(const PictureSet& set, int rounds, const std::vector<Summary>& oneCpu,
              const std::vector<Summary>& allCpus, const std::vector<Summary>& onePicture) {
  std::printf("\n%s, median of %d rounds\n", set.title.c_str(), rounds);
  PrintTable("one CPU (taskset to one processor; libvips and ImageMagick with one thread)", oneCpu);
  PrintRatio("ours / floor", Find(oneCpu, "ours"), Find(oneCpu, "floor"), true, set.allJpeg ? 1.15 : 0);
  PrintTable("all CPUs (" + std::to_string(std::thread::hardware_concurrency()) +
                 "; libvips and ImageMagick with their default threads, the floor one process per CPU)",
             allCpus);
  PrintRatio("ours one CPU / ours all CPUs", Find(oneCpu, "ours"), Find(allCpus, "ours"), false, 1.8);
  PrintRatio("floor one CPU / floor on each CPU", Find(oneCpu, "floor"), Find(allCpus, "floor"), false, 0);
  PrintRatio("libvips / ours", Find(allCpus, "libvips"), Find(allCpus, "ours"), false, 2);
  PrintRatio("libvips / ours, one CPU", Find(oneCpu, "libvips"), Find(oneCpu, "ours"), false, set.allJpeg ? 0 : 1);
  PrintRatio("ImageMagick / ours", Find(allCpus, "ImageMagick"), Find(allCpus, "ours"), false, 8);
  PrintRatio("ImageMagick / ours, one CPU", Find(oneCpu, "ImageMagick"), Find(oneCpu, "ours"), false, 0);
  if (onePicture.size() == 2 && onePicture[0].error.empty() && onePicture[1].error.empty())
    std::printf("  ours, a batch of one picture, whole process: %.1f ms on one CPU, %.1f ms on all\n",
                onePicture[0].wholeMs, onePicture[1].wholeMs);
  if (set.allJpeg) std::printf("  DCT scales: %s\n", DescribeDctScales(set.pictures).c_str());
}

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
  const std::filesystem::path program = ProgramCopy(work / "program");
  const std::vector<PictureSet> sets = !options.largeMegapixels.empty() ? MakeLargeSets(pictures, options.largeMegapixels)
                                       : options.photos.empty()          ? MakeSyntheticSets(pictures, options.count)
                                                                         : CopyPhotoSets(options.photos, pictures);
  // A child's peak counts what this process holds when it forks the
  // child: hand the picture maker's memory back first.
  malloc_trim(0);

  std::printf("Fitting into %dx%d, quality 100. Whole: a fresh process over the set, per picture.\n",
              kBoxWidth, kBoxHeight);
  std::printf("Warm: per picture inside the runner after its first picture (ours: the converter alone).\n");
  std::printf("floor: libjpeg-turbo alone (DCT-scaled decode, encode of the box, no resampling).\n");
  std::printf("Peak memory includes what each process holds before any picture:");
  for (const ContenderInfo& contender : contenders)
    std::printf(" %s %.1f MiB%s", contender.name.c_str(), IdlePeakMiB(contender, program),
                &contender == &contenders.back() ? ".\n" : ",");

  const ContenderInfo* ours = nullptr;
  for (const ContenderInfo& contender : contenders)
    if (contender.wholeIsProgram) ours = &contender;
  for (const PictureSet& set : sets) {
    Results oneCpu(contenders.size()), allCpus(contenders.size());
    std::vector<std::vector<RoundResult>> onePicture(2);
    for (int round = 0; round < options.rounds; ++round) {
      for (const Section section : {Section::kOneCpu, Section::kAllCpus}) {
        for (size_t c = 0; c < contenders.size(); ++c) {
          const ContenderInfo& contender = contenders[c];
          if (contender.jpegOnly && !set.allJpeg) continue;
          const auto output = work / "out" / contender.name;
          std::filesystem::create_directories(output);
          std::fprintf(stderr, "round %d/%d: %s, %s\n", round + 1, options.rounds, contender.name.c_str(),
                       section == Section::kOneCpu ? "one CPU" : "all CPUs");
          // The floor has no threads of its own: on all processors it runs
          // one process per processor.
          (section == Section::kOneCpu ? oneCpu : allCpus)[c].push_back(
              contender.jpegOnly && section == Section::kAllCpus
                  ? RunRoundOnEveryProcessor(contender, set.pictures, output)
                  : RunRound(contender, set.pictures, output, program, section));
        }
        if (ours)
          onePicture[section == Section::kOneCpu ? 0 : 1].push_back(
              RunRound(*ours, {set.pictures.front()}, work / "out" / ours->name, program, section));
      }
    }
    std::vector<Summary> onePictureRows;
    for (const auto& rounds : onePicture)
      if (!rounds.empty()) onePictureRows.push_back(Summarise("ours", rounds));
    PrintSet(set, options.rounds, Summaries(contenders, oneCpu), Summaries(contenders, allCpus),
             onePictureRows);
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
