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
