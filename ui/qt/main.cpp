#include "ui/qt/main.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>
#include <stdexcept>

#include "app/qt/wait.h"
#include "app/qt/application_errors.h"
#include "app/qt/fonts.h"
#include "codecs/qt/qt_picture_opener.h"
#include "system/send_to_shortcuts.h"
#include "presets/settings_file.h"
#include "ui/qt/image_list.h"
#include "ui/qt/inf.h"
#include "ui/qt/pictures.h"
#include "ui/qt/radio_group.h"
#include "ui/qt/typed_characters.h"

namespace qf {

TF_main* F_main = nullptr;

namespace {

// The client area as designed. The outer size of 330 x 350 is this plus the
// frame that Windows draws; here the window manager draws its own frame.
constexpr int kClientWidth = 324;
constexpr int kClientHeight = 322;

constexpr int kLitLamp = 0;
constexpr int kUnlitLamp = 1;

constexpr int RowTop(int n) { return 32 + 39 * (n - 1); }

QString ToggleName(int n) { return QStringLiteral("SpeedButton%1").arg(n); }
QString HeightFieldName(int n) { return QStringLiteral("Edit%1").arg(2 * n - 1); }
QString WidthFieldName(int n) { return QStringLiteral("Edit%1").arg(2 * n); }
QString ColourFieldName(int n) { return QStringLiteral("RadioGroup%1").arg(n); }

QFont Tahoma(int pixels) { return PixelFont(QStringLiteral("Tahoma"), pixels); }

QColor ButtonFace() { return QApplication::palette().color(QPalette::Button); }

void SetFieldBackground(QLineEdit& field, const QColor& colour) {
  QPalette palette = field.palette();
  palette.setColor(QPalette::Base, colour);
  field.setPalette(palette);
}

// Labels grow to their text as the designer's labels do, so that a wider
// substitute face never cuts a caption short; they never shrink below the
// designed box.
void AddLabel(QWidget* window, const QString& name, const QString& text, QRect place,
              int fontPixels) {
  auto* label = new QLabel(text, window);
  label->setObjectName(name);
  label->setFont(Tahoma(fontPixels));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  place.setWidth(qMax(place.width(), label->sizeHint().width()));
  label->setGeometry(place);
}

void ShowDigitsOnlyBox() {
  // Without an owner the box centres itself on the screen.
  QMessageBox box(QMessageBox::Critical, QStringLiteral("エラー"),
                  QStringLiteral("\r数字のみ入力できます"), QMessageBox::Ok);
  box.setDefaultButton(QMessageBox::Ok);
  box.exec();
}

}  // namespace

TF_main::TF_main(std::vector<std::string> arguments, std::filesystem::path settingsFile,
                 std::unique_ptr<PictureTurns> headStart, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ConvertingBatchHost(OpenPictureWithQt, std::move(headStart)),
      arguments_(std::move(arguments)),
      settingsFile_(std::move(settingsFile)) {
  CreateControls();
  FormCreate(this);
}

TF_main::~TF_main() = default;

void TF_main::CreateControls() {
  setObjectName(QStringLiteral("F_main"));
  setWindowTitle(QStringLiteral("Quadrafit"));
  setWindowIcon(ProgramIcon());
  setFont(Tahoma(11));
  setAttribute(Qt::WA_QuitOnClose);
  QPalette face = palette();
  face.setColor(QPalette::Window, ButtonFace());
  setPalette(face);
  setAutoFillBackground(true);
  resize(kClientWidth, kClientHeight);

  auto* images = new ImageList({LitLampPicture(), UnlitLampPicture()}, this);
  images->setObjectName(QStringLiteral("ImageList1"));

  QList<QWidget*> keyboardOrder;
  QList<QWidget*> colourOrder;
  for (int n = 1; n <= kPresetCount; ++n) {
    const int top = RowTop(n);

    auto* toggle = new QToolButton(this);
    toggle->setObjectName(ToggleName(n));
    toggle->setGeometry(17, top, 33, 33);
    toggle->setCheckable(true);
    toggle->setAutoRaise(true);
    toggle->setFocusPolicy(Qt::NoFocus);
    toggle->setToolTip(QStringLiteral(
        "ショートカット制御ボタンです。 Onで右クリックの「送る」に表示します。"));
    toggle->setIconSize(QSize(13, 13));
    toggle->setIcon(QIcon(images->image(kUnlitLamp)));
    connect(toggle, &QToolButton::clicked, this, [this, toggle] { SpeedButtonClick(toggle); });

    for (const auto& [name, left] : {std::pair{HeightFieldName(n), 56},
                                     std::pair{WidthFieldName(n), 148}}) {
      auto* field = new QLineEdit(QStringLiteral("0000"), this);
      field->setObjectName(name);
      field->setGeometry(left, top, 65, 33);
      field->setAlignment(Qt::AlignCenter);
      field->setFont(Tahoma(21));
      // Composed input would reach the field without passing the filter.
      field->setAttribute(Qt::WA_InputMethodEnabled, false);
      field->installEventFilter(this);
      keyboardOrder.append(field);
    }

    AddLabel(this, QStringLiteral("Label%1").arg(n), QStringLiteral("×"), {127, top, 15, 25}, 21);

    auto* colour = new RadioGroup({QStringLiteral("白"), QStringLiteral("黒")}, this);
    colour->setObjectName(ColourFieldName(n));
    colour->setGeometry(219, top, 80, 33);
    colour->setItemIndex(0);
    colourOrder << colour->item(0) << colour->item(1);
  }

  AddLabel(this, QStringLiteral("Label7"), QStringLiteral("縦（Pixel)"), {60, 12, 47, 14}, 12);
  AddLabel(this, QStringLiteral("Label8"), QStringLiteral("横（Pixel)"), {150, 12, 47, 14}, 12);
  AddLabel(this, QStringLiteral("Label9"), QStringLiteral("ベースカラー"), {219, 12, 56, 14}, 12);

  auto* info = new QPushButton(QStringLiteral("inf"), this);
  info->setObjectName(QStringLiteral("BitBtn1"));
  info->setGeometry(17, 266, 33, 39);
  connect(info, &QPushButton::clicked, this, [this, info] { BitBtn1Click(info); });

  auto* close = new QPushButton(QStringLiteral("閉じる"), this);
  close->setObjectName(QStringLiteral("BitBtn2"));
  close->setGeometry(56, 266, 243, 39);
  connect(close, &QPushButton::clicked, this, [this, close] { BitBtn2Click(close); });

  // Enter on a focused push button clicks it, as Space does.
  for (QPushButton* button : {info, close}) button->setAutoDefault(true);

  keyboardOrder << close << info << colourOrder;
  for (qsizetype i = 1; i < keyboardOrder.size(); ++i) {
    setTabOrder(keyboardOrder[i - 1], keyboardOrder[i]);
  }
}

template <class Control>
Control& TF_main::Find(const QString& name) const {
  auto* control = findChild<Control*>(name, Qt::FindDirectChildrenOnly);
  if (!control) throw std::out_of_range("no control named " + name.toStdString());
  return *control;
}

void TF_main::FormCreate(QObject*) {
  RunHandler([this] {
    setFixedSize(kClientWidth, kClientHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      move(screen->availableGeometry().center() - rect().center());
    }
    if (LoadPresets(*this, settingsFile_)) {
      for (int n = 1; n <= kPresetCount; ++n) ApplyRowState(n);
    }
    if (!arguments_.empty()) RunBatch(*this, arguments_);
  });
}

void TF_main::ApplyRowState(int n) {
  DrawLamp(Find<QToolButton>(ToggleName(n)));
  LockSizeFields(n, Find<QToolButton>(ToggleName(n)).isChecked());
}

void TF_main::DrawLamp(QToolButton& toggle) {
  const auto& images = Find<ImageList>(QStringLiteral("ImageList1"));
  toggle.setIcon(QIcon(images.image(toggle.isChecked() ? kLitLamp : kUnlitLamp)));
}

void TF_main::LockSizeFields(int n, bool locked) {
  auto& height = Find<QLineEdit>(HeightFieldName(n));
  auto& width = Find<QLineEdit>(WidthFieldName(n));
  height.setEnabled(!locked);
  width.setEnabled(!locked);
  SetFieldBackground(height, locked ? ButtonFace() : QColor(Qt::white));
  SetFieldBackground(width, locked ? ButtonFace() : QColor(Qt::white));
}

void TF_main::SpeedButtonClick(QObject* Sender) {
  RunHandler([this, Sender] {
    auto& toggle = Find<QToolButton>(Sender->objectName());
    const int n = toggle.objectName().back().digitValue();
    const std::string folder = SendToFolder();
    DrawLamp(toggle);
    const bool locked = toggle.isChecked();
    const std::string height = Find<QLineEdit>(HeightFieldName(n)).text().toStdString();
    const std::string width = Find<QLineEdit>(WidthFieldName(n)).text().toStdString();
    if (locked) {
      CreateSendToShortcut(n, folder, height, width);
    } else {
      DeleteSendToShortcut(folder, height, width);
    }
    LockSizeFields(n, locked);
    Find<RadioGroup>(ColourFieldName(n)).setEnabled(!locked);
  });
}

void TF_main::EditKeyPress(QObject*, QChar& Key) {
  RunHandler([&Key] {
    if (SizeFieldAccepts(Key.unicode())) return;
    Key = QChar(0);
    ShowDigitsOnlyBox();
  });
}

void TF_main::BitBtn1Click(QObject*) {
  RunHandler([this] { OpenInformationWindow(this); });
}

void TF_main::BitBtn2Click(QObject*) {
  RunHandler([this] {
    SavePresets(*this, settingsFile_);
    close();
  });
}

bool TF_main::eventFilter(QObject* watched, QEvent* event) {
  // Installed on the size fields only: every character typed into one
  // passes the digit filter before the field sees the key.
  if (event->type() == QEvent::KeyPress) {
    for (QChar typed : TypedCharacters(static_cast<const QKeyEvent&>(*event))) {
      EditKeyPress(watched, typed);
      if (typed.isNull()) return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TF_main::keyPressEvent(QKeyEvent* event) {
  // Esc anywhere in the window is the close button's, as its cancel key.
  if (event->key() == Qt::Key_Escape &&
      (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    Find<QPushButton>(QStringLiteral("BitBtn2")).click();
    return;
  }
  QWidget::keyPressEvent(event);
}

Preset TF_main::preset(int n) const {
  Preset row;
  row.shortcutOn = Find<QToolButton>(ToggleName(n)).isChecked();
  row.heightText = Find<QLineEdit>(HeightFieldName(n)).text().toStdString();
  row.widthText = Find<QLineEdit>(WidthFieldName(n)).text().toStdString();
  row.colorIndex = Find<RadioGroup>(ColourFieldName(n)).itemIndex();
  return row;
}

void TF_main::setPreset(int n, const Preset& preset) {
  // A plain state change: setChecked is not a click and makes no shortcut.
  Find<QToolButton>(ToggleName(n)).setChecked(preset.shortcutOn);
  Find<QLineEdit>(HeightFieldName(n)).setText(QString::fromStdString(preset.heightText));
  Find<QLineEdit>(WidthFieldName(n)).setText(QString::fromStdString(preset.widthText));
  Find<RadioGroup>(ColourFieldName(n)).setItemIndex(ClampColorIndex(preset.colorIndex));
}

std::unique_ptr<ProgressView> TF_main::createProgress() { return CreateProgressWindow(this); }

void TF_main::requestEnd() {
  // Queued, so that the end also holds when the event loop has not started.
  QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

}  // namespace qf
