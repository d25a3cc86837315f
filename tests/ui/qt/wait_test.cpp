#include "ui/qt/wait.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <gtest/gtest.h>

#include "ui/progress_layout.h"
#include "ui/qt/layout_text.h"

namespace qf {
namespace {

const ControlLayout& Row(int row) { return ProgressWindowLayout().controls[row]; }

TEST(ProgressWindow, LayoutAndTexts) {
  QWidget owner;
  auto progress = CreateProgressWindow(&owner);
  ASSERT_NE(progress->window(), nullptr);
  TF_Progress& w = *progress->window();
  const WindowLayout& layout = ProgressWindowLayout();

  EXPECT_EQ(w.objectName(), "F_Progress");
  EXPECT_EQ(w.size(), QSize(layout.client.width, layout.client.height));
  EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(w.parentWidget(), &owner);
  EXPECT_EQ(w.font().pixelSize(), layout.font.pixels);
  EXPECT_EQ(w.Panel1->geometry(), LayoutRect(Row(kProgressPanel).place));
  // Labels grow from their designed corner to their text.
  for (const auto& [label, row] : {std::pair{w.Label1, kPleaseWaitLabel}, {w.Label2, kStatusLabel}}) {
    EXPECT_EQ(label->objectName(), LayoutText(Row(row).name));
    EXPECT_EQ(label->text(), LayoutText(Row(row).text));
    EXPECT_EQ(label->pos(), LayoutRect(Row(row).place).topLeft());
    EXPECT_EQ(label->font().pixelSize(), Row(row).font.pixels);
  }
  EXPECT_EQ(w.Label1->text(), QString::fromUtf8("処理中です。\u3000しばらくお待ちください..."));
  EXPECT_EQ(w.Label2->text(), QString::fromUtf8("画像を変換中・・・"));
  EXPECT_EQ(w.ProgressBar1->geometry(), LayoutRect(Row(kBatchBar).place));
  EXPECT_FALSE(w.ProgressBar1->isTextVisible());
  EXPECT_EQ(w.pos(), ProgressWindowPosition());
}

TEST(ProgressWindow, CentredOnThePrimaryScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const WindowSize size = ProgressWindowLayout().client;
  const QPoint at = ProgressWindowPosition();
  EXPECT_EQ(at.x(), screen.x() + (screen.width() - size.width) / 2);
  EXPECT_EQ(at.y(), screen.y() + (screen.height() - size.height) / 2);
}

TEST(ProgressWindow, StatusLineFollowsItsTextOnOneLine) {
  QWidget owner;
  auto progress = CreateProgressWindow(&owner);
  QLabel& status = *progress->window()->Label2;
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
  QProgressBar& bar = *progress->window()->ProgressBar1;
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
  QPointer<TF_Progress> window = progress->window();
  progress->showInFront();
  progress->repaintNow();
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(owner.isVisible());
  EXPECT_FALSE(window->close());  // a close request from the desktop leaves it up
  EXPECT_TRUE(window->isVisible());

  progress.reset();
  ASSERT_FALSE(window.isNull());
  EXPECT_FALSE(window->isVisible());  // off the screen at once
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
}

TEST(ProgressWindow, ReleaseAfterTheOwnerTookTheWindowAlong) {
  auto owner = std::make_unique<QWidget>();
  auto progress = CreateProgressWindow(owner.get());
  owner.reset();
  EXPECT_EQ(progress->window(), nullptr);
  progress.reset();  // nothing left to release, and no crash
}

}  // namespace
}  // namespace qf
