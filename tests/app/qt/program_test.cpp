// Runs the real program on a copy beside its own settings file.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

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
    process.start(program_, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << "the program did not end";
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError())};
  }

  QTemporaryDir folder_;
  QString program_;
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

}  // namespace
}  // namespace qf
