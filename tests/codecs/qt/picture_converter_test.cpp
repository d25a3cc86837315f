/*
 * Runs PictureConverter on pictures saved in a temporary folder, then checks the JPEG written
 * beside the source and the error text. Outputs are named after the source's stem, the height and
 * the width, in that order, so beach.png in a 40 x 40 box becomes beach_40-40.jpg. ConvertMessage
 * turns an AppError into a string, so success and failure are compared alike. A table of failures
 * checks both the message and what is left at the output path. Tests that change the working
 * directory, the file size limit or the mounts put them back before checking results.
 */
#include "conversion/picture_converter.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QImage>
#include <csignal>
#include <functional>
#include <random>

#include "codecs/qt/qt_picture_opener.h"
#include "conversion/output_path.h"
#include "base/app_error.h"
#include "tests/support/decoded_jpeg.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

using test::DecodedJpeg;
using test::TempDir;

// The format argument decides the encoding whatever the path's extension says, which lets tests
// save a PNG named .jpg or .gif. The check is an EXPECT because gtest's ASSERT macros cannot be
// used in a function that returns a value.
std::string SavePicture(const QImage& image, const std::filesystem::path& path, const char* format) {
  EXPECT_TRUE(image.save(QString::fromStdString(path.string()), format)) << path;
  return path.string();
}

// ARGB32 does not premultiply, so a fully transparent pixel keeps its red, and a converter that
// ignored alpha would show it.
QImage Filled(int width, int height, QRgb colour) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(colour);
  return image;
}

// Noise hardly compresses, so enlarged output is big enough to hit the size limits in the later
// tests. The generator is seeded from the size, which makes the picture repeatable.
QImage Noise(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  std::mt19937 random(width * 7 + height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.setPixel(x, y, 0xFF000000u | (random() & 0xFFFFFF));
  }
  return image;
}

// Runs a conversion and returns the error message, or "" on success.
std::string ConvertMessage(PictureConverter& converter, const std::string& source, int height, int width,
                           std::uint32_t colour = kWhite) {
  // Exceptions other than AppError pass through and fail the calling test.
  try {
    converter.convert(source, height, width, colour);
    return "";
  } catch (const AppError& e) {
    return e.what();
  }
}

// The tolerance of 3 allows for JPEG's lossy coding.
void ExpectNear(const std::uint8_t* rgb, int r, int g, int b, const char* where) {
  EXPECT_NEAR(rgb[0], r, 3) << where;
  EXPECT_NEAR(rgb[1], g, 3) << where;
  EXPECT_NEAR(rgb[2], b, 3) << where;
}

TEST(PictureConverter, TransparentPictureTurnsBlackInsideWhiteBands) {
  TempDir folder;
  QImage image = Filled(40, 20, qRgba(255, 0, 0, 0));  // transparent red
  for (int y = 0; y < 20; ++y) {
    for (int x = 20; x < 40; ++x) image.setPixel(x, y, qRgba(0, 0, 255, 255));
  }
  const std::string source = SavePicture(image, folder / "beach.png", "PNG");
  PictureConverter converter(OpenPictureWithQt);
  ASSERT_EQ(ConvertMessage(converter, source, 40, 40, kWhite), "");
  const DecodedJpeg out = test::DecodeJpegFile(folder / "beach_40-40.jpg");
  ASSERT_EQ(out.width, 40);
  ASSERT_EQ(out.height, 40);
  // The 40 x 20 picture fits the 40 x 40 box unscaled, leaving (40 - 20) / 2 = 10 rows above and
  // below. The sampled points stay clear of the edges at rows 10 and 30 and at column 20, where
  // JPEG coding can blur colours.
  ExpectNear(out.pixel(20, 3), 255, 255, 255, "band above");
  ExpectNear(out.pixel(20, 36), 255, 255, 255, "band below");
  // Black here, neither the hidden red nor the white of the bands: transparency is not filled with
  // the base colour.
  ExpectNear(out.pixel(5, 20), 0, 0, 0, "transparent part");
  ExpectNear(out.pixel(34, 20), 0, 0, 255, "opaque part");
}

TEST(PictureConverter, HalfTransparentRedBecomesDarkRed) {
  TempDir folder;
  const std::string source = SavePicture(Filled(8, 8, qRgba(255, 0, 0, 128)), folder / "p.png", "PNG");
  PictureConverter converter(OpenPictureWithQt);
  ASSERT_EQ(ConvertMessage(converter, source, 16, 16, kBlack), "");
  // Alpha 128 over black leaves 255 * 128 / 255 = 128 of the red.
  ExpectNear(test::DecodeJpegFile(folder / "p_16-16.jpg").pixel(8, 8), 128, 0, 0, "centre");
}

TEST(PictureConverter, PictureCoveringTheWholeBoxShowsNoBaseColour) {
  TempDir folder;
  // At a height of 200 this picture is 300 * 200 / 301 = 199.3 pixels wide, so rounding down would
  // leave a black column at a side. The loop below therefore looks at the outermost columns of
  // every row.
  const std::string source = SavePicture(Filled(300, 301, qRgb(255, 255, 255)), folder / "w.png", "PNG");
  PictureConverter converter(OpenPictureWithQt);
  ASSERT_EQ(ConvertMessage(converter, source, 200, 200, kBlack), "");
  const DecodedJpeg out = test::DecodeJpegFile(folder / "w_200-200.jpg");
  ASSERT_EQ(out.width, 200);
  for (int y = 0; y < 200; ++y) {
    for (int x : {0, 1, 100, 198, 199}) {
      ASSERT_GE(out.pixel(x, y)[0], 252) << x << "," << y;
    }
  }
}

TEST(PictureConverter, EqualRatiosDropTheFirstStretchedRow) {
  // 3750 x 22290 into 250 x 1486 starts at row -1; here with a picture of
  // the same ratio small enough to keep the test quick.
  TempDir folder;
  // Both sides shrink by exactly 2/3: 375 to 250 and 2229 to 1486.
  QImage image = Filled(375, 2229, qRgb(0, 0, 255));
  for (int x = 0; x < 375; ++x) image.setPixel(x, 0, qRgb(255, 0, 0));
  const std::string source = SavePicture(image, folder / "tall.png", "PNG");
  PictureConverter converter(OpenPictureWithQt);
  ASSERT_EQ(ConvertMessage(converter, source, 1486, 250, kWhite), "");
  const DecodedJpeg out = test::DecodeJpegFile(folder / "tall_1486-250.jpg");
  ASSERT_EQ(out.height, 1486);
  // No white band at the top, and the top row is mostly the blue below the red line.
  EXPECT_LT(out.pixel(125, 0)[1], 40);
  // Green is near 0 in both blue and red but 255 in white, so a low value rules out a band at the
  // bottom.
  EXPECT_LT(out.pixel(125, 1485)[1], 40);
}

TEST(PictureConverter, ZeroWidthGivesAnEmptyFileAndReplacesOldOutput) {
  TempDir folder;
  const std::string source = SavePicture(Filled(4, 4, qRgb(1, 2, 3)), folder / "z.gif", "PNG");
  // The old file must end up empty, so leaving it untouched would fail the test as well.
  test::WriteBytes(folder / "z_600-0.jpg", "old output");
  PictureConverter converter(OpenPictureWithQt);
  // A zero width counts as success, unlike the zero height in kFailures.
  ASSERT_EQ(ConvertMessage(converter, source, 600, 0), "");
  EXPECT_TRUE(test::ReadBytes(folder / "z_600-0.jpg").empty());
}

TEST(PictureConverter, ExtensionThatLiesStillConvertsAndSourceStays) {
  TempDir folder;
  // The source's name already looks like an output for this size. The suffix is added once more,
  // so the result does not land on the source.
  const std::string source = SavePicture(Noise(30, 20), folder / "a_600-800.jpg", "PNG");  // a PNG named .jpg
  const std::string before = test::ReadBytes(source);
  PictureConverter converter(OpenPictureWithQt);
  ASSERT_EQ(ConvertMessage(converter, source, 600, 800), "");
  EXPECT_EQ(test::ReadBytes(source), before);
  EXPECT_EQ(test::DecodeJpegFile(folder / "a_600-800_600-800.jpg").width, 800);
}

// What a failed conversion leaves at the output path.
enum class Left { Nothing, EmptyFile, OldFile };

// The paths are known only once the temporary folder exists, so the source and the expected
// message come from functions called during the test.
struct FailureCase {
  const char* name;
  std::function<std::string(const TempDir&)> prepare;  // returns the source path
  std::int32_t height, width;
  std::function<std::string(const std::string& source, const std::string& output)> message;
  Left left;
};

std::string Fixed(const char* text) { return text; }

// The stem "pic" is fixed, and the read-only output case and the final conversion spell out names
// built from it.
std::string PngIn(const TempDir& folder) {
  return SavePicture(Filled(8, 6, qRgb(9, 9, 9)), folder / "pic.png", "PNG");
}

// Several cases fix the order of checks: a missing or bad picture is reported before a zero size.
// 800 / 0 and 0 / 0 are different floating-point errors, hence the two messages for zero sizes.
// The width 65501 is one more than libjpeg's limit of 65500; that error comes after the output was
// created, so an empty file remains. The oversized and negative boxes fail without leaving a file.
const FailureCase kFailures[] = {
    {"missing picture", [](const TempDir& f) { return (f / "gone.png").string(); }, 600, 800,
     [](const std::string& s, const std::string&) {
       // The spaces around the system's error text are part of the message and are compared too.
       return "ファイル " + s + " は開けません。 No such file or directory ";
     },
     Left::Nothing},
    {"missing picture wins over a zero height",
     [](const TempDir& f) { return (f / "gone.png").string(); }, 0, 800,
     [](const std::string& s, const std::string&) {
       return "ファイル " + s + " は開けません。 No such file or directory ";
     },
     Left::Nothing},
    {"folder as picture",
     [](const TempDir& f) {
       std::filesystem::create_directory(f / "dir.png");
       return (f / "dir.png").string();
     },
     600, 800,
     [](const std::string& s, const std::string&) { return "ファイル " + s + " は開けません。 Is a directory "; },
     Left::Nothing},
    {"pipe as picture",
     [](const TempDir& f) {
       ::mkfifo((f / "pipe.png").c_str(), 0666);
       // A plain blocking open of a pipe that has no writer would wait forever, so this case also
       // shows that the conversion returns.
       return (f / "pipe.png").string();
     },
     600, 800,
     [](const std::string& s, const std::string&) { return "ファイル " + s + " は開けません。 Invalid argument "; },
     Left::Nothing},
    {"text named .png",
     [](const TempDir& f) {
       test::WriteBytes(f / "t.png", "just some text\n");
       return (f / "t.png").string();
     },
     600, 800, [](auto&, auto&) { return Fixed("画像が不正です"); }, Left::Nothing},
    {"empty file",
     [](const TempDir& f) {
       // An empty file can be opened, so it is reported as a bad picture and not as a file that
       // cannot be opened.
       test::WriteBytes(f / "e.png", "");
       return (f / "e.png").string();
     },
     600, 800, [](auto&, auto&) { return Fixed("画像が不正です"); }, Left::Nothing},
    {"bad picture wins over a zero height",
     [](const TempDir& f) {
       test::WriteBytes(f / "t.png", "text");
       return (f / "t.png").string();
     },
     0, 0, [](auto&, auto&) { return Fixed("画像が不正です"); }, Left::Nothing},
    {"zero height", PngIn, 0, 800, [](auto&, auto&) { return Fixed("0 による浮動小数点数除算"); }, Left::Nothing},
    {"zero height and width", PngIn, 0, 0, [](auto&, auto&) { return Fixed("不正な浮動小数点数演算命令"); },
     Left::Nothing},
    {"write-protected folder",
     [](const TempDir& f) {
       // The source has to be saved before the folder loses its write permission.
       const std::string source = PngIn(f);
       ::chmod(f.path().c_str(), 0555);
       return source;
     },
     600, 800,
     [](const std::string&, const std::string& o) {
       return "ファイル \"" + o + "\" を作成できません。Permission denied";
     },
     Left::Nothing},
    {"read-only existing output",
     [](const TempDir& f) {
       test::WriteBytes(f / "pic_600-800.jpg", "keep me");
       ::chmod((f / "pic_600-800.jpg").c_str(), 0444);
       return PngIn(f);
     },
     600, 800,
     [](const std::string&, const std::string& o) {
       return "ファイル \"" + o + "\" を作成できません。Permission denied";
     },
     Left::OldFile},
    {"box wider than JPEG allows", PngIn, 1, 65501, [](auto&, auto&) { return Fixed("JPEG エラー #41"); },
     Left::EmptyFile},
    {"box too big for memory", PngIn, 60000, 60000,
     [](auto&, auto&) { return Fixed("システムリソースが足りません"); }, Left::Nothing},
    {"negative box width", PngIn, 600, -800, [](auto&, auto&) { return Fixed("システムリソースが足りません"); },
     Left::Nothing},
    {"negative box height", PngIn, -600, 800, [](auto&, auto&) { return Fixed("システムリソースが足りません"); },
     Left::Nothing},
};

TEST(PictureConverter, FailuresReportTheRightMessageAndLoseNothing) {
  // One converter serves all cases, so state left behind by one failure would show up in the next.
  PictureConverter converter(OpenPictureWithQt);
  for (const FailureCase& c : kFailures) {
    SCOPED_TRACE(c.name);
    // A fresh folder for each case keeps files and permissions from carrying over.
    TempDir folder;
    const std::string source = c.prepare(folder);
    const std::string output = OutputPathFor(source, c.height, c.width);
    EXPECT_EQ(ConvertMessage(converter, source, c.height, c.width), c.message(source, output));
    switch (c.left) {
      case Left::Nothing: EXPECT_FALSE(std::filesystem::exists(output)); break;
      case Left::EmptyFile: EXPECT_TRUE(std::filesystem::exists(output) && test::ReadBytes(output).empty()); break;
      // The old content must survive, since a read-only output is refused before anything in it
      // changes.
      case Left::OldFile: EXPECT_EQ(test::ReadBytes(output).substr(0, 7), "keep me"); break;
    }
  }
  // The same converter still works after all those failures.
  TempDir folder;
  EXPECT_EQ(ConvertMessage(converter, PngIn(folder), 60, 80), "");
  EXPECT_EQ(test::DecodeJpegFile(folder / "pic_60-80.jpg").height, 60);
}

TEST(PictureConverter, OutputNameLinkedToTheSourceLeavesTheSourceAlone) {
  PictureConverter converter(OpenPictureWithQt);
  for (const bool symbolic : {false, true}) {
    SCOPED_TRACE(symbolic ? "symbolic link" : "hard link");
    TempDir folder;
    const std::string source = PngIn(folder);
    // The link is placed at the very name the converter will write to, so opening that name for
    // writing would truncate the source itself.
    const std::string output = OutputPathFor(source, 600, 800);
    if (symbolic) {
      std::filesystem::create_symlink(source, output);
    } else {
      std::filesystem::create_hard_link(source, output);
    }
    // Read before the conversion, as the source could be damaged through either kind of link.
    const std::string before = test::ReadBytes(source);
    EXPECT_EQ(ConvertMessage(converter, source, 600, 800),
              "ファイル \"" + output + "\" を作成できません。元の画像と同じファイルです");
    EXPECT_EQ(test::ReadBytes(source), before);
  }
}

TEST(PictureConverter, MessagesNameFilesByTheirFullPath) {
  TempDir folder;
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  PictureConverter converter(OpenPictureWithQt);
  // No folder "sub" exists, so the expected full path comes from tidying the text of the path and
  // not from looking it up on disk.
  const std::string message = ConvertMessage(converter, "./sub/../gone.png", 600, 800);
  // Restored before the check and before TempDir goes out of scope, so later tests do not start in
  // a deleted folder.
  std::filesystem::current_path(previous);
  EXPECT_EQ(message, "ファイル " + (folder.path() / "gone.png").string() + " は開けません。 No such file or directory ");
}

// A write that the system completes only in part must leave an empty file,
// never a truncated JPEG.
TEST(PictureConverter, WriteCutShortLeavesAnEmptyFile) {
  TempDir folder;
  const std::string source = SavePicture(Noise(60, 40), folder / "n.png", "PNG");
  const std::string output = (folder / "n_1200-1600.jpg").string();
  // Going over the file size limit raises SIGXFSZ, which ends the process by default. When it is
  // ignored, the write fails with "File too large" instead.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit previous{};
  ::getrlimit(RLIMIT_FSIZE, &previous);
  rlimit small = previous;
  // Only the soft limit drops, so the process can raise it again without special rights. The
  // source is saved beforehand and the 1600 x 1200 noise needs more than these 100000 bytes.
  small.rlim_cur = 100000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  PictureConverter converter(OpenPictureWithQt);
  const std::string message = ConvertMessage(converter, source, 1200, 1600);
  ::setrlimit(RLIMIT_FSIZE, &previous);
  EXPECT_EQ(message, "ファイル \"" + output + "\" に書き込めません。File too large");
  EXPECT_TRUE(std::filesystem::exists(output));
  EXPECT_TRUE(test::ReadBytes(output).empty());
}

TEST(PictureConverter, FullDiskLeavesAnEmptyFile) {
  TempDir folder;
  const auto disk = folder / "disk";
  std::filesystem::create_directory(disk);
  // Mounting needs privileges that many environments lack, so the test is skipped there instead of
  // failing.
  if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=128k") != 0) {
    GTEST_SKIP() << "cannot mount a small tmpfs here";
  }
  // The source shares the small disk: its 60 x 40 pixels are about 7 KB of raw colour and fit in
  // 128 KB, but the enlarged JPEG does not.
  const std::string source = SavePicture(Noise(60, 40), disk / "n.png", "PNG");
  const std::string output = (disk / "n_1200-1600.jpg").string();
  PictureConverter converter(OpenPictureWithQt);
  const std::string message = ConvertMessage(converter, source, 1200, 1600);
  // The output is inspected before the unmount, because the contents of a tmpfs disappear with it.
  const bool empty = test::ReadBytes(output).empty();
  const bool existed = std::filesystem::exists(output);
  ::umount(disk.c_str());
  EXPECT_EQ(message, "ファイル \"" + output + "\" に書き込めません。No space left on device");
  EXPECT_TRUE(existed);
  EXPECT_TRUE(empty);
}

}  // namespace
}  // namespace qf
