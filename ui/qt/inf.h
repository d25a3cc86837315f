#pragma once

#include <QDialog>
#include <filesystem>

#include "ui/information_presenter.h"
#include "ui/information_view.h"

class QFrame;
class QLabel;
class QPushButton;

namespace qf {

class Bevel;

// The information window: Qt's controls made from
// InformationWindowLayout(), their events handed to the
// InformationPresenter.
class TF_inf : public QDialog, private InformationView {
  Q_OBJECT

 public:
  explicit TF_inf(QWidget* owner);

  QLabel* Label1;
  QLabel* Label2;  // the version label
  QLabel* Label3;
  QLabel* Label4;  // e-mail link
  QLabel* Label5;  // web link
  QLabel* Label6;
  QLabel* Label7;
  Bevel* Bevel1;
  Bevel* Bevel2;
  QPushButton* Button1;
  QFrame* Panel1;
  QLabel* Image1;

  static constexpr int kClosedResult = InformationPresenter::kClosedResult;

  InformationPresenter& presenter() { return presenter_; }

  // The close box.
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The link's row in the layout table; -1 for any other widget.
  int linkRow(const QObject* widget) const;

  // InformationView
  void setVersionText(const std::u16string& text) override;
  void showLinkLit(int link, bool lit) override;
  void openLink(std::string_view target, bool fromWindow) override;
  void endShowing(int result) override;

  InformationPresenter presenter_;
  QLabel* pressedLink_ = nullptr;
};

// The "inf" button's action: creates the information window over `owner`,
// fills in the version of `programFile` (by default the running program's
// own file), shows it modally and releases it after closing. A version
// block without a translation entry shows no window at all.
void OpenInformationWindow(QWidget* owner);
void OpenInformationWindow(QWidget* owner, const std::filesystem::path& programFile);

}  // namespace qf
