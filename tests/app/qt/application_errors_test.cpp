#include "app/qt/application_errors.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "base/app_error.h"

namespace qf {
namespace {

struct SeenBox {
  bool shown = false;
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int buttonCount = 0;
  bool okButton = false;
};

// Hands `error` to the default handler, reads the box it shows and closes it.
SeenBox Report(std::exception_ptr error, ErrorReporting reporting = {.showBox = true}) {
  SetErrorReporting(reporting);
  SeenBox seen;
  QTimer closer;
  closer.setInterval(10);
  QObject::connect(&closer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    seen = {true, box->windowTitle(), box->text(), box->icon(),
            static_cast<int>(box->buttons().size()), box->button(QMessageBox::Ok) != nullptr};
    box->button(QMessageBox::Ok)->click();
  });
  closer.start();
  RunHandler([&] { std::rethrow_exception(error); });
  SetErrorReporting({});
  return seen;
}

std::exception_ptr Error(const std::string& message) {
  return std::make_exception_ptr(AppError(message));
}

TEST(ErrorBox, CriticalBoxTitledQuadrafitWithOneOkButton) {
  const SeenBox seen = Report(Error("''x'' は整数ではありません"));
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.title, "Quadrafit");
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
  EXPECT_EQ(seen.buttonCount, 1);
  EXPECT_TRUE(seen.okButton);
  EXPECT_EQ(seen.text, QString::fromUtf8("''x'' は整数ではありません."));
  EXPECT_TRUE(ApplicationErrorReported());
}

TEST(ErrorBox, FullStopOnlyAfterACharacterAboveTheDot) {
  const std::pair<const char*, const char*> cases[] = {
      {"cannot read a.png", "cannot read a.png."},
      {"already ends.", "already ends."},
      {"ends in a dash -", "ends in a dash -"},      // "-" sorts below "."
      {"50%", "50%"},
      {"ends in a slash /", "ends in a slash /."},   // "/" sorts just above "."
      {"書き込めません", "書き込めません."},
      {"カメラ 📷", "カメラ 📷."},                   // a character beyond 16 bits
      {"", ""},
  };
  for (const auto& [message, shown] : cases) {
    EXPECT_EQ(Report(Error(message)).text, QString::fromUtf8(shown)) << message;
  }
}

TEST(ErrorBox, ShowsTheInnermostMessageOrAGenericOne) {
  std::exception_ptr nested;
  try {
    try {
      throw AppError("the cause");
    } catch (...) {
      std::throw_with_nested(std::runtime_error("the wrapper"));
    }
  } catch (...) {
    nested = std::current_exception();
  }
  EXPECT_EQ(Report(nested).text, "the cause.");
  EXPECT_EQ(Report(std::make_exception_ptr(std::out_of_range("index 7"))).text, "index 7.");
  EXPECT_EQ(Report(std::make_exception_ptr(42)).text,
            QString::fromUtf8("原因不明のエラーが発生しました."));
}

TEST(ErrorBox, StandardErrorWhenAskedAndNoBoxWithoutADisplay) {
  testing::internal::CaptureStderr();
  const SeenBox both = Report(Error("disk full"), {.showBox = true, .writeToStderr = true});
  // Qt may add notes of its own on the offscreen platform.
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Quadrafit: disk full.\n"), std::string::npos);
  EXPECT_TRUE(both.shown);

  testing::internal::CaptureStderr();
  const SeenBox quiet = Report(Error("ディスクがいっぱいです"), {.showBox = false});
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Quadrafit: ディスクがいっぱいです.\n");
  EXPECT_FALSE(quiet.shown);
}

}  // namespace
}  // namespace qf
