// PNG decoding: libspng's decoder (both editions) against Qt's PNG reader as
// the Linux edition used it before, on a set of photo-like PNGs of every
// common layout, plus any PNG files named on the command line (the hostile
// ones of tests/crashers among them). Each decoder runs in a child process of
// its own, so that its time and peak memory are its alone; the time is CPU
// time, which a machine busy with other work disturbs least.
//   qf_bench_png <work folder> [more.png ...]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "base/app_error.h"
#include "bench/synthetic_photo.h"
#include "codecs/png_decoder.h"
#include "codecs/qt/qt_picture_decoder.h"

namespace {

namespace fs = std::filesystem;
using qf::BgraRaster;

constexpr int kRepeats = 5;

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The set: one photo-like picture saved in each layout Qt writes.
constexpr const char* kLayouts[] = {"rgb8", "rgba8", "grey8", "palette8", "rgb16"};

fs::path SetPicture(const fs::path& folder, const char* layout) {
  return folder / (std::string("photo_3000x2000_") + layout + ".png");
}

QImage InLayout(const QImage& photo, std::string_view layout) {
  if (layout == "rgb8") return photo.convertToFormat(QImage::Format_RGB888);
  if (layout == "grey8") return photo.convertToFormat(QImage::Format_Grayscale8);
  if (layout == "palette8") return photo.convertToFormat(QImage::Format_Indexed8);
  if (layout == "rgb16") return photo.convertToFormat(QImage::Format_RGBX64);
  QImage translucent = photo.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < translucent.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(translucent.scanLine(y));
    for (int x = 0; x < translucent.width(); ++x) row[x] = (row[x] & 0xFFFFFF) | ((x * 255 / translucent.width()) << 24);
  }
  return translucent;
}

// Runs in a child of its own: a process that has used Qt must not fork.
void MakePngSet(const fs::path& folder) {
  const fs::path jpeg = folder / "photo.jpg";
  qf::bench::WriteSyntheticPhoto(jpeg, 3000, 2000, 7);
  const QImage photo(QString::fromStdString(jpeg.string()));
  for (const char* layout : kLayouts) {
    const fs::path path = SetPicture(folder, layout);
    if (!InLayout(photo, layout).save(QString::fromStdString(path.string()), "png")) _exit(1);
  }
}

// Both decode into the same raster each time, as a batch reuses its own.
void DecodeWithSpng(const std::vector<std::uint8_t>& bytes, BgraRaster& raster) {
  qf::MemorySource source(bytes);
  qf::PngDecoder(source).decode({1, 1}, raster);
}

// The Qt edition's PNG path before libspng.
void DecodeWithQt(const std::vector<std::uint8_t>& bytes, BgraRaster& raster) {
  qf::QtPictureDecoder(bytes, qf::PictureFormat::Png).decode({1, 1}, raster);
}

double CpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

struct Measure {
  double milliseconds = 0;
  double peakMiB = 0;
  bool refused = false;
};

// Runs `decode` in a child: the fastest of `repeats` decodes (the first
// pays for the raster), and the child's peak memory less what it held
// before the first.
template <class Decode>
Measure InChild(const fs::path& picture, int repeats, Decode decode) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe");
  const pid_t child = fork();
  if (child == 0) {
    const std::vector<std::uint8_t> bytes = ReadFile(picture);
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    Measure m{1e30, 0, false};
    BgraRaster raster;
    for (int i = 0; i < repeats; ++i) {
      const double start = CpuMilliseconds();
      try {
        decode(bytes, raster);
      } catch (const qf::AppError&) {
        m.refused = true;
      }
      m.milliseconds = std::min(m.milliseconds, CpuMilliseconds() - start);
    }
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    m.peakMiB = (after.ru_maxrss - before.ru_maxrss) / 1024.0;
    if (write(pipeEnds[1], &m, sizeof m) != sizeof m) _exit(1);
    _exit(0);
  }
  close(pipeEnds[1]);
  Measure m;
  const bool got = read(pipeEnds[0], &m, sizeof m) == sizeof m;
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!got) throw std::runtime_error("the child decoding " + picture.string() + " died");
  return m;
}

void Report(const fs::path& picture, int repeats, double& spngTotal, double& qtTotal) {
  const Measure spng = InChild(picture, repeats, DecodeWithSpng);
  const Measure qt = InChild(picture, repeats, DecodeWithQt);
  spngTotal += spng.milliseconds;
  qtTotal += qt.milliseconds;
  std::printf("%-58s %9.1f ms %7.1f MiB%s %9.1f ms %7.1f MiB%s %6.2f\n", picture.filename().c_str(),
              spng.milliseconds, spng.peakMiB, spng.refused ? " refused" : "        ", qt.milliseconds, qt.peakMiB,
              qt.refused ? " refused" : "        ", qt.milliseconds / spng.milliseconds);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: qf_bench_png <work folder> [more.png ...]\n");
    return 2;
  }
  const fs::path folder = argv[1];
  fs::create_directories(folder);
  std::printf("%-58s %26s %26s %6s\n", "picture", "libspng: CPU time, memory", "Qt: CPU time, memory", "Qt/us");
  double spngTotal = 0, qtTotal = 0;
  const pid_t maker = fork();
  if (maker == 0) {
    MakePngSet(folder);
    _exit(0);
  }
  int status = 0;
  waitpid(maker, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "could not write the PNG set into %s\n", folder.c_str());
    return 1;
  }
  for (const char* layout : kLayouts) Report(SetPicture(folder, layout), kRepeats, spngTotal, qtTotal);
  std::printf("whole set: libspng %.1f ms, Qt %.1f ms, ratio Qt/libspng %.2f\n", spngTotal, qtTotal, qtTotal / spngTotal);
  for (int i = 2; i < argc; ++i) {
    double ignored = 0, alsoIgnored = 0;
    Report(argv[i], 1, ignored, alsoIgnored);
  }
}
