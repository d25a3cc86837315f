// Runs the real program on a copy beside its own settings file.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sched.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "synthetic/large_pictures.h"
#include "tests/support/folder_snapshot.h"

// Builds with AddressSanitizer, under GCC's name for it or clang's.
#if defined(__SANITIZE_ADDRESS__)
#define QF_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QF_ADDRESS_SANITIZER 1
#endif
#endif

namespace qf {
namespace {

struct RunResult {
  int exitCode = -1;
  QString standardError;
};

class ProgramRun : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    program_ = folder_.filePath("quadrafit");
    ASSERT_TRUE(QFile::copy(QStringLiteral(QF_PROGRAM_FILE), program_));
  }

  QString path(const QString& name) const { return folder_.filePath(name); }

  void writeSettings(const QByteArray& sections) const {
    QFile file(path("QF.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Quadrafit\r\nSet up Files\r\n" + sections);
  }

  void writePicture(const QString& name, QSize size) const {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(path(name), name.endsWith(".JPG") ? "JPG" : nullptr)) << name.toStdString();
  }

  // Runs on the offscreen platform, or with `display` as the only display
  // setting ("" for none at all).
  RunResult run(const QStringList& arguments, std::optional<QString> display = {}) const {
    QProcess process;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    if (display) {
      for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) environment.remove(name);
      if (!display->isEmpty()) environment.insert("DISPLAY", *display);
    }
    process.setProcessEnvironment(environment);
    if (oneProcessor_) process.setChildProcessModifier(KeepToOneProcessor);
    const QStringList command = wrapper_ + QStringList{program_} + arguments;
    process.start(command.front(), command.mid(1));
    EXPECT_TRUE(process.waitForFinished(60000)) << "the program did not end";
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError())};
  }

  // The first processor this process may use becomes the only one the
  // program may use: it converts with one worker.
  static void KeepToOneProcessor() {
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
      if (!CPU_ISSET(cpu, &allowed)) continue;
      cpu_set_t one;
      CPU_ZERO(&one);
      CPU_SET(cpu, &one);
      sched_setaffinity(0, sizeof one, &one);
      return;
    }
  }

  // The program's peak resident memory in KiB for one batch run.
  long PeakKiB(const QStringList& arguments) const {
    QProcess process;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(environment);
    if (oneProcessor_) process.setChildProcessModifier(KeepToOneProcessor);
    process.start(QStringLiteral(QF_PEAK_MEMORY), QStringList{program_} + arguments);
    EXPECT_TRUE(process.waitForFinished(120000)) << "the program did not end";
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput().trimmed().toLong();
  }

  QTemporaryDir folder_;
  QString program_;
  bool oneProcessor_ = false;
  QStringList wrapper_;  // a command the program runs under, with its arguments
};

TEST_F(ProgramRun, ConvertsEveryPictureAndEndsByItself) {
  writeSettings("[2]\r\nPower=1\r\nH=600\r\nW=800\r\nColor=0\r\n");
  writePicture("a.png", {1920, 1080});
  writePicture("b.JPG", {300, 400});
  const RunResult result = run({"-2", path("a.png"), path("b.JPG")});
  EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
  for (const char* output : {"a_600-800.jpg", "b_600-800.jpg"}) {
    EXPECT_EQ(QImage(path(output)).size(), QSize(800, 600)) << output;
  }
}

TEST_F(ProgramRun, MissingSettingsFileWritesTheStubAndTheEmptyBoxFails) {
  writePicture("a.png", {40, 30});
  const RunResult result = run({"-1", path("a.png")});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(result.standardError.contains("Quadrafit: ")) << result.standardError.toStdString();
  QFile stub(path("QF.ini"));
  ASSERT_TRUE(stub.open(QIODevice::ReadOnly));
  EXPECT_EQ(stub.readAll(), "Quadrafit\r\nSet up Files\r\n");
  EXPECT_FALSE(QFile::exists(path("a_0000-0000.jpg")));
  EXPECT_FALSE(QFile::exists(path("a_0-0.jpg")));
}

TEST_F(ProgramRun, FailureAtTheSecondOfThreeKeepsTheFirstAndSkipsTheThird) {
  writeSettings("[3]\r\nH=30\r\nW=40\r\nColor=1\r\n");
  writePicture("a.png", {80, 60});
  QFile broken(path("b.png"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("this is not a picture");
  broken.close();
  writePicture("c.png", {80, 60});

  const RunResult result = run({"-3", path("a.png"), path("b.png"), path("c.png")});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(result.standardError.contains("Quadrafit: ")) << result.standardError.toStdString();
  EXPECT_EQ(QImage(path("a_30-40.jpg")).size(), QSize(40, 30));
  EXPECT_FALSE(QFile::exists(path("b_30-40.jpg")));
  EXPECT_FALSE(QFile::exists(path("c_30-40.jpg")));
}

TEST_F(ProgramRun, BadPresetArgumentEndsWithItsMessage) {
  writeSettings("");
  writePicture("a.png", {8, 8});
  const RunResult result = run({path("a.png")});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(result.standardError.contains(QString::fromUtf8("Quadrafit: ''g'' は整数ではありません.")))
      << result.standardError.toStdString();
}

TEST_F(ProgramRun, WithoutAUsableDisplayABatchStillConvertsAndSettingsModeRefuses) {
  writeSettings("[1]\r\nH=10\r\nW=20\r\nColor=0\r\n");
  writePicture("a.png", {40, 20});
  // No display at all, and one that nobody serves (a stale ssh setting).
  for (const QString display : {"", ":8731"}) {
    SCOPED_TRACE(display.toStdString());
    QFile::remove(path("a_10-20.jpg"));
    const RunResult batch = run({"-1", path("a.png")}, display);
    EXPECT_EQ(batch.exitCode, 0) << batch.standardError.toStdString();
    EXPECT_EQ(QImage(path("a_10-20.jpg")).size(), QSize(20, 10));

    const RunResult settings = run({}, display);
    EXPECT_EQ(settings.exitCode, 2);
    EXPECT_TRUE(settings.standardError.contains("DISPLAY")) << settings.standardError.toStdString();
  }
}

// In a bare chroot or container without /proc the program cannot find its
// own folder, and so its settings: it says so and ends, in either mode.
TEST_F(ProgramRun, WithoutItsOwnLocationItSaysSoAndEnds) {
  const QStringList withoutProc = {"unshare", "--mount", "sh", "-c",
                                   R"(mount -t tmpfs none /proc && exec "$0" "$@")"};
  if (QProcess::execute(withoutProc.front(), withoutProc.mid(1) + QStringList{"true"}) != 0) {
    GTEST_SKIP() << "hiding /proc needs a mount namespace of its own (root)";
  }
  wrapper_ = withoutProc;
  writeSettings("[1]\r\nH=10\r\nW=20\r\nColor=0\r\n");
  writePicture("a.png", {40, 20});
  for (const QStringList& arguments : {QStringList{"-1", path("a.png")}, QStringList{}}) {
    SCOPED_TRACE(arguments.join(' ').toStdString());
    const RunResult result = run(arguments);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.standardError.contains(QString::fromUtf8("Quadrafit: プログラムの場所がわかりません。")))
        << result.standardError.toStdString();
  }
  EXPECT_FALSE(QFile::exists(path("a_10-20.jpg")));
}

QImage Noise(QSize size, bool withAlpha, int seed) {
  QImage picture(size, withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  std::srand(seed);
  for (int y = 0; y < size.height(); ++y) {
    for (int x = 0; x < size.width(); ++x) {
      const QRgb colour = qRgba(std::rand() & 255, std::rand() & 255, std::rand() & 255,
                                withAlpha ? (x * 255 / size.width()) : 255);
      picture.setPixel(x, y, colour);
    }
  }
  return picture;
}

// Ten pictures of the kinds a batch meets: JPEG, PNG with alpha, GIF with
// transparency, BMP, progressive JPEG, some smaller than the box.
QStringList LayOutTenPictures(const QDir& folder) {
  QStringList paths;
  auto save = [&](const QString& name, const QImage& picture) {
    EXPECT_TRUE(picture.save(folder.filePath(name))) << name.toStdString();
    paths << folder.filePath(name);
  };
  auto copyFixture = [&](const QString& fixture, const QString& name) {
    EXPECT_TRUE(QFile::copy(QStringLiteral(QF_FIXTURES_DIR "/pictures/") + fixture, folder.filePath(name)));
    paths << folder.filePath(name);
  };
  save("p0.jpg", Noise({1600, 1200}, false, 0));
  save("p1.png", Noise({300, 500}, true, 1));
  copyFixture("gif_left_red_right_transparent.gif", "p2.gif");
  save("p3.bmp", Noise({40, 30}, false, 3));
  copyFixture("jpeg_progressive_red_over_blue_61x47.jpg", "p4.jpg");
  save("p5.jpg", Noise({2000, 700}, false, 5));
  copyFixture("png_rgba_red_half_alpha.png", "p6.png");
  save("p7.png", Noise({900, 1200}, true, 7));
  copyFixture("gif_two_frames_red_then_blue.gif", "p8.gif");
  save("p9.jpg", Noise({801, 599}, false, 9));
  return paths;
}

TEST_F(ProgramRun, OneWorkerOrSeveralLeaveTheSameFilesAndReportTheSame) {
  writeSettings("[2]\r\nH=600\r\nW=800\r\nColor=0\r\n");
  const QDir pictures(path("pictures"));
  struct Case {
    const char* name;
    std::function<QStringList()> layOut;  // the pictures' paths, in order
    int exitCode;
  };
  const Case cases[] = {
      {"every kind converts", [&] { return LayOutTenPictures(pictures); }, 0},
      {"the fifth is no picture",
       [&] {
         QStringList paths = LayOutTenPictures(pictures);
         QFile broken(paths[4]);
         EXPECT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
         broken.write("not a picture");
         return paths;
       },
       1},
      {"the fifth's output is read-only",
       [&] {
         QStringList paths = LayOutTenPictures(pictures);
         QFile old(pictures.filePath("p4_600-800.jpg"));
         EXPECT_TRUE(old.open(QIODevice::WriteOnly));
         old.write("older output");
         old.close();
         old.setPermissions(QFileDevice::ReadOwner);
         return paths;
       },
       1},
      {"a later picture is an earlier one's output",
       [&] {
         QStringList paths = LayOutTenPictures(pictures);
         paths.insert(3, pictures.filePath("p1_600-800.jpg"));
         return paths;
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<RunResult> first;
    std::map<std::filesystem::path, std::string> firstFiles;
    for (bool oneProcessor : {true, false}) {
      QDir(pictures.path()).removeRecursively();
      ASSERT_TRUE(QDir().mkpath(pictures.path()));
      const QStringList paths = c.layOut();
      oneProcessor_ = oneProcessor;
      const RunResult result = run(QStringList{"-2"} + paths);
      EXPECT_EQ(result.exitCode, c.exitCode) << result.standardError.toStdString();
      const auto files = test::FolderSnapshot(pictures.path().toStdString());
      for (const auto& entry : std::filesystem::directory_iterator(pictures.path().toStdString())) {
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
      }
      if (!first) {
        first = result;
        firstFiles = files;
        continue;
      }
      EXPECT_EQ(result.exitCode, first->exitCode);
      EXPECT_EQ(result.standardError, first->standardError);
      EXPECT_TRUE(files == firstFiles);
    }
  }
}

TEST_F(ProgramRun, PeakMemoryStaysFlatOverALongBatch) {
#ifdef QF_ADDRESS_SANITIZER
  GTEST_SKIP() << "AddressSanitizer holds freed memory in quarantine, so peaks grow by design";
#endif
  writeSettings("[1]\r\nH=300\r\nW=400\r\nColor=0\r\n");
  QStringList ten;
  for (int i = 0; i < 10; ++i) {
    const QString name = QStringLiteral("m%1.%2").arg(i).arg(i % 2 ? "png" : "jpg");
    ASSERT_TRUE(Noise({120 + 97 * i, 900 - 61 * i}, i % 2 == 1, i).save(path(name)));
    ten << path(name);
  }
  QStringList twoHundred;
  for (int round = 0; round < 20; ++round) twoHundred << ten;
  // One worker, so that both runs hand it the pictures in the same order.
  oneProcessor_ = true;
  const long tenPeak = PeakKiB(QStringList{"-1"} + ten);
  const long longPeak = PeakKiB(QStringList{"-1"} + twoHundred);
  EXPECT_GT(tenPeak, 0);
  // Some slack for the allocator's bookkeeping, none for growth per picture.
  EXPECT_LE(longPeak, tenPeak + tenPeak / 20 + 1024) << "10 pictures: " << tenPeak << " KiB";
}

TEST_F(ProgramRun, PeakMemoryOfAPictureThatStreamsDoesNotGrowWithItsSize) {
#ifdef QF_ADDRESS_SANITIZER
  GTEST_SKIP() << "AddressSanitizer holds freed memory in quarantine, so peaks grow by design";
#endif
  constexpr long kBoxWidth = 800, kBoxHeight = 600;
  writeSettings("[1]\r\nH=600\r\nW=800\r\nColor=0\r\n");
  oneProcessor_ = true;
  struct Format {
    const char* extension;
    void (*write)(const std::filesystem::path& file, int width, int height);
  };
  for (const Format& format : {Format{"png", synthetic::WriteLargePng}, Format{"tif", synthetic::WriteLargeTiff},
                               Format{"bmp", synthetic::WriteLargeBmp}, Format{"gif", synthetic::WriteLargeGif}}) {
    SCOPED_TRACE(format.extension);
    const QString small = path(QStringLiteral("small.") + format.extension);
    const QString large = path(QStringLiteral("large.") + format.extension);
    format.write(small.toStdString(), 1000, 1000);
    format.write(large.toStdString(), 10000, 10000);  // 100 megapixels, 400 MB decoded
    const long smallPeak = PeakKiB({"-1", small});
    const long largePeak = PeakKiB({"-1", large});
    // The file is read as the rows are decoded; only a band of rows, the
    // reader's buffers and the stretch's rows grow with the picture, by far
    // less than the box.
    const long boxKiB = kBoxWidth * kBoxHeight * 4 / 1024;
    EXPECT_GT(smallPeak, 0);
    EXPECT_LE(largePeak, smallPeak + boxKiB + 4096) << "1 megapixel: " << smallPeak << " KiB";
    QFile::remove(small);
    QFile::remove(large);
  }
}

}  // namespace
}  // namespace qf
