#include "app/qt/wait.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <gtest/gtest.h>

namespace qf {
namespace {

TEST(ProgressWindow, LayoutAndTexts) {
  QWidget owner;
  auto progress = CreateProgressWindow(&owner);
  ASSERT_NE(F_Progress, nullptr);
  TF_Progress& w = *F_Progress;

  EXPECT_EQ(w.size(), QSize(242, 76));
  EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(w.parentWidget(), &owner);
  EXPECT_EQ(w.Panel1->geometry(), QRect(0, 0, 242, 76));
  EXPECT_EQ(w.Label1->text(), QString::fromUtf8("処理中です。\u3000しばらくお待ちください..."));
  EXPECT_EQ(w.Label1->pos(), QPoint(26, 16));
  EXPECT_EQ(w.Label2->text(), QString::fromUtf8("画像を変換中・・・"));
  EXPECT_EQ(w.Label2->pos(), QPoint(13, 37));
  EXPECT_EQ(w.Label2->font().pixelSize(), 9);
  EXPECT_EQ(w.font().pixelSize(), 12);
  EXPECT_EQ(w.ProgressBar1->geometry(), QRect(13, 48, 217, 15));
  EXPECT_FALSE(w.ProgressBar1->isTextVisible());
  EXPECT_EQ(w.pos(), ProgressWindowPosition());
}

TEST(ProgressWindow, CentredOnThePrimaryScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const QPoint at = ProgressWindowPosition();
  EXPECT_EQ(at.x(), screen.x() + (screen.width() - 242) / 2);
  EXPECT_EQ(at.y(), screen.y() + (screen.height() - 76) / 2);
}

TEST(ProgressWindow, StatusLineFollowsItsTextOnOneLine) {
  QWidget owner;
  auto progress = CreateProgressWindow(&owner);
  QLabel& status = *F_Progress->Label2;
  progress->setStatus("処理中:a.png");
  const int shortWidth = status.width();
  progress->setStatus("処理中:" + std::string(200, 'x') + ".png");
  EXPECT_EQ(status.text(), QString::fromStdString("処理中:" + std::string(200, 'x') + ".png"));
  EXPECT_GT(status.width(), shortWidth);
  EXPECT_FALSE(status.wordWrap());
  EXPECT_LT(status.height(), 2 * QFontMetrics(status.font()).height());
}

TEST(ProgressWindow, StepPastTheMaximumStartsTheBarOver) {
  QWidget owner;
  auto progress = CreateProgressWindow(&owner);
  QProgressBar& bar = *F_Progress->ProgressBar1;
  progress->setBar(3, 0, 1);
  std::vector<int> positions;
  for (int i = 0; i < 5; ++i) {
    progress->stepBar();
    positions.push_back(bar.value());
  }
  EXPECT_EQ(bar.minimum(), 0);
  EXPECT_EQ(bar.maximum(), 3);
  EXPECT_EQ(positions, (std::vector<int>{1, 2, 3, 0, 1}));
}

TEST(ProgressWindow, ShownAndGoneOnRelease) {
  QWidget owner;
  auto progress = CreateProgressWindow(&owner);
  QPointer<TF_Progress> window = F_Progress;
  progress->showInFront();
  progress->repaintNow();
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(owner.isVisible());
  EXPECT_FALSE(window->close());  // a close request from the desktop leaves it up
  EXPECT_TRUE(window->isVisible());

  progress.reset();
  EXPECT_EQ(F_Progress, nullptr);
  ASSERT_FALSE(window.isNull());
  EXPECT_FALSE(window->isVisible());  // off the screen at once
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
}

}  // namespace
}  // namespace qf
