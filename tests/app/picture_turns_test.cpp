#include "app/picture_turns.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <random>

#include "base/app_error.h"
#include "base/path_text.h"
#include "codecs/portable_decoders.h"
#include "conversion/fit_box.h"
#include "conversion/jpeg_writer.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

constexpr int kBoxHeight = 60;
constexpr int kBoxWidth = 80;

// A JPEG of coloured noise: every output byte depends on every step.
std::string NoiseJpeg(int width, int height, unsigned seed) {
  FitBox box;
  FillBox(box, width, height, 0);
  std::mt19937 random(seed);
  for (auto& byte : box.pixels) byte = static_cast<std::uint8_t>(random());
  JpegWriter writer;
  writer.encode(box);
  return std::string(writer.encoded().begin(), writer.encoded().end());
}

// A folder as a test case lays it out, and the pictures of its batch.
struct Layout {
  const char* name;
  std::function<void(const TempDir&)> make;
  std::vector<std::string> pictures;  // names in the folder, in order
};

struct Outcome {
  std::string message;  // "" when every picture was converted
  std::map<fs::path, std::string> files;
};

// Lays the folder out afresh and converts its pictures turn by turn as the
// batch run does, stopping at the first failure.
Outcome RunBatch(const TempDir& folder, const Layout& layout, int workers) {
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(entry.path());
  }
  layout.make(folder);
  std::vector<std::string> paths;
  for (const auto& name : layout.pictures) paths.push_back(Utf8Of(folder / PathFromUtf8(name)));

  Outcome outcome;
  try {
    PictureTurns turns(OpenWithPortableDecoders, TurnBatch{paths, kBoxHeight, kBoxWidth, kWhite},
                       workers);
    for (const auto& path : paths) turns.convertTurn(path);
  } catch (const AppError& error) {
    outcome.message = error.what();
  }
  outcome.files = test::FolderSnapshot(folder.path());
  return outcome;
}

// "p<i><ending>": the pictures of the ten-picture folder and their outputs.
std::string Numbered(int i, const char* ending) {
  std::string name = "p";
  name += std::to_string(i);
  name += ending;
  return name;
}

std::vector<std::string> Numbered(int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(Numbered(i, ".jpg"));
  return names;
}

// Ten noise pictures of mixed sizes, some smaller than the box.
void TenPictures(const TempDir& folder) {
  const int sizes[][2] = {{640, 480}, {37, 29}, {300, 900}, {81, 61}, {1200, 300},
                          {20, 20},   {333, 222}, {80, 60}, {1000, 999}, {5, 400}};
  for (int i = 0; i < 10; ++i) {
    test::WriteBytes(folder / Numbered(i, ".jpg"),
                     NoiseJpeg(sizes[i][0], sizes[i][1], static_cast<unsigned>(i)));
  }
}

// A JPEG whose header claims a size that no memory budget would take whole,
// with the image data of a 16 x 16 one.
std::string HugeJpeg() {
  std::string bytes = NoiseJpeg(16, 16, 1);
  const std::size_t frame = bytes.find("\xFF\xC0");
  for (std::size_t at : {frame + 5, frame + 7}) {
    bytes[at] = '\xFD';
    bytes[at + 1] = '\xE8';
  }
  return bytes;
}

const std::string kBoxEnding = "_" + std::to_string(kBoxHeight) + "-" + std::to_string(kBoxWidth) + ".jpg";
const std::string kOwnOutput = "a" + kBoxEnding;

std::vector<Layout> Layouts() {
  return {
      {"mixed sizes", TenPictures, Numbered(10)},
      {"one picture", TenPictures, {"p8.jpg"}},
      {"a picture that is no picture in the middle",
       [](const TempDir& folder) {
         TenPictures(folder);
         test::WriteBytes(folder / "p4.jpg", "not a picture");
       },
       Numbered(10)},
      {"a read-only output in the middle",
       [](const TempDir& folder) {
         TenPictures(folder);
         test::WriteBytes(folder / "p4_60-80.jpg", "older output");
         fs::permissions(folder / "p4_60-80.jpg", fs::perms::owner_read);
       },
       Numbered(10)},
      {"an output that is a link to its picture in the middle",
       [](const TempDir& folder) {
         TenPictures(folder);
         fs::create_hard_link(folder / "p4.jpg", folder / "p4_60-80.jpg");
       },
       Numbered(10)},
      {"a picture too large for any budget in the middle",
       [](const TempDir& folder) {
         TenPictures(folder);
         test::WriteBytes(folder / "p4.jpg", HugeJpeg());
       },
       Numbered(10)},
      {"a missing picture in the middle",
       [](const TempDir& folder) {
         TenPictures(folder);
         fs::remove(folder / "p4.jpg");
       },
       Numbered(10)},
      {"a later picture is an earlier one's new output",
       [](const TempDir& folder) {
         TenPictures(folder);
         test::WriteBytes(folder / "a.jpg", NoiseJpeg(120, 90, 42));
       },
       {"p0.jpg", "a.jpg", "p1.jpg", kOwnOutput, "p2.jpg", "p3.jpg"}},
      {"a later picture is an earlier one's new output, named in Japanese",
       [](const TempDir& folder) {
         TenPictures(folder);
         test::WriteBytes(folder / PathFromUtf8("写真.jpg"), NoiseJpeg(120, 90, 42));
       },
       {"p0.jpg", "写真.jpg", "p1.jpg", "写真" + kBoxEnding, "p2.jpg"}},
      {"a later picture is an earlier one's output, replaced",
       [](const TempDir& folder) {
         TenPictures(folder);
         test::WriteBytes(folder / "a.jpg", NoiseJpeg(120, 90, 42));
         test::WriteBytes(folder / kOwnOutput, NoiseJpeg(50, 70, 43));
       },
       {"a.jpg", "p1.jpg", kOwnOutput, "p2.jpg"}},
      {"pictures sent with their outputs of an earlier run, two deep",
       [](const TempDir& folder) {
         TenPictures(folder);
         for (int i = 0; i < 3; ++i) {
           test::WriteBytes(folder / Numbered(i, "_60-80.jpg"), NoiseJpeg(50, 70, 43 + i));
           test::WriteBytes(folder / Numbered(i, "_60-80_60-80.jpg"), NoiseJpeg(70, 50, 53 + i));
         }
       },
       {"p0.jpg", "p0_60-80.jpg", "p0_60-80_60-80.jpg", "p1.jpg", "p1_60-80.jpg", "p2.jpg",
        "p2_60-80.jpg", "p3.jpg", "./p2_60-80_60-80.jpg", "p4.jpg"}},
      {"a later picture is a link to an earlier one's output",
       [](const TempDir& folder) {
         TenPictures(folder);
         test::WriteBytes(folder / "a.jpg", NoiseJpeg(120, 90, 42));
         test::WriteBytes(folder / kOwnOutput, NoiseJpeg(50, 70, 43));
         fs::create_hard_link(folder / kOwnOutput, folder / "b.jpg");
       },
       {"a.jpg", "p1.jpg", "b.jpg", "p2.jpg", "p3.jpg"}},
      {"the same picture twice and two pictures with one output",
       [](const TempDir& folder) {
         TenPictures(folder);
         fs::copy_file(folder / "p2.jpg", folder / "p0.jpeg");
       },
       {"p0.jpg", "p1.jpg", "p0.jpeg", "p1.jpg", "p3.jpg", "p0.jpg"}},
  };
}

TEST(PictureTurns, AnyNumberOfWorkersLeavesWhatOneAfterAnotherLeaves) {
  TempDir folder;
  for (const Layout& layout : Layouts()) {
    SCOPED_TRACE(layout.name);
    const Outcome alone = RunBatch(folder, layout, 1);
    for (int workers : {2, 3, 8}) {
      SCOPED_TRACE(workers);
      const Outcome together = RunBatch(folder, layout, workers);
      EXPECT_EQ(together.message, alone.message);
      EXPECT_TRUE(together.files == alone.files);
    }
  }
}

TEST(PictureTurns, FailureInTheMiddleKeepsEarlierOutputsAndWritesNoLaterOne) {
  TempDir folder;
  const std::vector<Layout> layouts = Layouts();
  for (std::size_t i = 1; i < layouts.size(); ++i) {
    const Layout& layout = layouts[i];
    if (layout.pictures != Numbered(10)) continue;
    SCOPED_TRACE(layout.name);
    const Outcome outcome = RunBatch(folder, layout, 2);
    EXPECT_NE(outcome.message, "");
    for (int p = 0; p < 10; ++p) {
      const fs::path output = folder / Numbered(p, "_60-80.jpg");
      if (p < 4) {
        EXPECT_TRUE(outcome.files.contains(output)) << p;
      } else if (p > 4) {
        EXPECT_FALSE(outcome.files.contains(output)) << p;
      }
    }
  }
}

TEST(PictureTurns, EveryPictureIsConvertedAndMatchesItsOwnConversion) {
  TempDir folder;
  const Outcome outcome = RunBatch(folder, Layouts()[0], 3);
  ASSERT_EQ(outcome.message, "");
  PictureConverter converter(OpenWithPortableDecoders);
  for (int i = 0; i < 10; ++i) {
    const fs::path picture = folder / Numbered(i, ".jpg");
    const fs::path output = folder / Numbered(i, "_60-80.jpg");
    fs::remove(output);
    converter.convert(picture.string(), kBoxHeight, kBoxWidth, kWhite);
    EXPECT_EQ(test::ReadBytes(output), outcome.files.at(output)) << i;
  }
}

TEST(PictureTurns, RepaintsWhileATurnWaitsAndRefusesPicturesOutOfTurn) {
  TempDir folder;
  TenPictures(folder);
  const std::vector<std::string> paths = {(folder / "p8.jpg").string(), (folder / "p0.jpg").string()};
  int repaints = 0;
  PictureTurns turns(OpenWithPortableDecoders, TurnBatch{paths, 3000, 4000, kBlack}, 2);
  turns.setWhileWaiting([&] { ++repaints; });
  EXPECT_THROW(turns.convertTurn(paths[1]), std::logic_error);
  turns.convertTurn(paths[0]);
  turns.convertTurn(paths[1]);
  EXPECT_GT(repaints, 0);
}

}  // namespace
}  // namespace qf
