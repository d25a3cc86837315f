#pragma once

#include <QDialog>
#include <filesystem>

class QFrame;
class QLabel;
class QPushButton;

namespace qf {

class Bevel;

// The information window: picture, program name, file version, the maker's
// contact links and the convertible picture types.
class TF_inf : public QDialog {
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

  // Result of the modal showing however the window is closed (cancel).
  static constexpr int kClosedResult = 2;

  void Button1Click();
  void LabelClick(QLabel* label);
  void LabelMouseEnter(QLabel* label);
  void LabelMouseLeave(QLabel* label);

  // The close box: ends the showing like the OK button.
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QLabel* pressedLink_ = nullptr;
};

// The "inf" button's action: creates the information window over `owner`,
// fills in the version of `programFile` (by default the running program's
// own file), shows it modally and releases it after closing. A version
// block without a translation entry shows no window at all.
void OpenInformationWindow(QWidget* owner);
void OpenInformationWindow(QWidget* owner, const std::filesystem::path& programFile);

}  // namespace qf
