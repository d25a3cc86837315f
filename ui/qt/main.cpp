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
#include <algorithm>
#include <stdexcept>
#include <string>

#include "app/qt/application_errors.h"
#include "ui/qt/image_list.h"
#include "ui/qt/inf.h"
#include "ui/qt/layout_text.h"
#include "ui/qt/pictures.h"
#include "ui/qt/radio_group.h"
#include "ui/qt/typed_characters.h"
#include "ui/settings_layout.h"

namespace qf {
namespace {

QColor ButtonFace() { return QApplication::palette().color(QPalette::Button); }

// Labels grow to their text as the designer's labels do, so that a wider
// substitute face never cuts a caption short; they never shrink below the
// designed box.
QWidget* MakeLabel(const ControlLayout& layout, QWidget* window) {
  auto* label = new QLabel(LayoutText(layout.text), window);
  label->setFont(LayoutFont(layout.font));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QRect place = LayoutRect(layout.place);
  place.setWidth(qMax(place.width(), label->sizeHint().width()));
  label->setGeometry(place);
  return label;
}

QWidget* MakeSizeField(const ControlLayout& layout, QWidget* window) {
  auto* field = new QLineEdit(LayoutText(layout.text), window);
  field->setAlignment(Qt::AlignCenter);
  // Composed input would reach the field without passing the filter.
  field->setAttribute(Qt::WA_InputMethodEnabled, false);
  return field;
}

QWidget* MakeLampToggle(const ControlLayout& layout, const ImageList& lamps, QWidget* window) {
  auto* toggle = new QToolButton(window);
  toggle->setCheckable(true);
  toggle->setAutoRaise(true);
  toggle->setFocusPolicy(Qt::NoFocus);
  toggle->setToolTip(LayoutText(layout.hint));
  toggle->setIconSize(lamps.image(kUnlitLamp).deviceIndependentSize().toSize());
  toggle->setIcon(QIcon(lamps.image(kUnlitLamp)));
  return toggle;
}

QWidget* MakeColourChoice(const ControlLayout& layout, QWidget* window) {
  QStringList items;
  for (std::string_view item : layout.items) items << LayoutText(item);
  auto* choice = new RadioGroup(items, window);
  choice->setItemIndex(0);
  return choice;
}

QWidget* MakeButton(const ControlLayout& layout, QWidget* window) {
  auto* button = new QPushButton(LayoutText(layout.text), window);
  // Enter on a focused push button clicks it, as Space does.
  button->setAutoDefault(true);
  return button;
}

}  // namespace

TF_main::TF_main(std::filesystem::path settingsFile, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      presenter_(*this, std::move(settingsFile)) {
  createControls();
  formCreate();
}

TF_main::~TF_main() = default;

template <class Control>
Control& TF_main::control(int row) const {
  return *static_cast<Control*>(controls_.at(static_cast<size_t>(row)));
}

void TF_main::createControls() {
  const WindowLayout& layout = SettingsWindowLayout();
  setObjectName(LayoutText(layout.name));
  setWindowTitle(LayoutText(layout.caption));
  setWindowIcon(ProgramIcon());
  setFont(LayoutFont(layout.font));
  setAttribute(Qt::WA_QuitOnClose);
  QPalette face = palette();
  face.setColor(QPalette::Window, ButtonFace());
  setPalette(face);
  setAutoFillBackground(true);
  resize(layout.client.width, layout.client.height);

  lamps_ = new ImageList({LitLampPicture(), UnlitLampPicture()}, this);
  lamps_->setObjectName(QStringLiteral("ImageList1"));

  for (const ControlLayout& control : layout.controls) {
    const int row = static_cast<int>(controls_.size());
    QWidget* made = nullptr;
    switch (control.kind) {
      case ControlKind::kLabel:
        made = MakeLabel(control, this);
        break;
      case ControlKind::kSizeField:
        made = MakeSizeField(control, this);
        made->installEventFilter(this);
        break;
      case ControlKind::kLampToggle: {
        made = MakeLampToggle(control, *lamps_, this);
        connect(static_cast<QToolButton*>(made), &QToolButton::clicked, this,
                [this, row] { presenter_.toggleClicked(row); });
        break;
      }
      case ControlKind::kColourChoice:
        made = MakeColourChoice(control, this);
        break;
      case ControlKind::kButton: {
        made = MakeButton(control, this);
        auto* button = static_cast<QPushButton*>(made);
        if (row == kInformationButton) {
          connect(button, &QPushButton::clicked, this, [this] { presenter_.informationClicked(); });
        } else if (row == kCloseButton) {
          connect(button, &QPushButton::clicked, this, [this] { presenter_.closeClicked(); });
        }
        break;
      }
      case ControlKind::kLink:
      case ControlKind::kPicturePanel:
      case ControlKind::kBevel:
      case ControlKind::kRaisedPanel:
      case ControlKind::kProgressBar:
        throw std::logic_error("no such control in the settings window: " +
                               std::string(control.name));
    }
    made->setObjectName(LayoutText(control.name));
    if (control.kind != ControlKind::kLabel) {
      made->setFont(LayoutFont(control.font));
      made->setGeometry(LayoutRect(control.place));
    }
    controls_.push_back(made);
  }

  // The keyboard's walk as the table orders it; a colour choice is walked
  // through its items.
  std::vector<int> stops;
  for (int row = 0; row < static_cast<int>(controls_.size()); ++row) {
    if (layout.controls[row].tabOrder >= 0) stops.push_back(row);
  }
  std::ranges::sort(stops, {}, [&](int row) { return layout.controls[row].tabOrder; });
  QList<QWidget*> walk;
  for (int row : stops) {
    if (layout.controls[row].kind == ControlKind::kColourChoice) {
      const auto& choice = control<RadioGroup>(row);
      for (int i = 0; i < choice.count(); ++i) walk << choice.item(i);
    } else {
      walk << controls_[row];
    }
  }
  for (qsizetype i = 1; i < walk.size(); ++i) setTabOrder(walk[i - 1], walk[i]);
}

void TF_main::formCreate() {
  const WindowLayout& layout = SettingsWindowLayout();
  setFixedSize(layout.client.width, layout.client.height);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  presenter_.load();
}

bool TF_main::eventFilter(QObject* watched, QEvent* event) {
  // Installed on the size fields only: every character typed into one
  // passes the digit filter before the field sees the key.
  if (event->type() == QEvent::KeyPress) {
    for (QChar typed : TypedCharacters(static_cast<const QKeyEvent&>(*event))) {
      if (!presenter_.characterTyped(typed.unicode())) return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TF_main::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape &&
      presenter_.escapePressed((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)) {
    return;
  }
  QWidget::keyPressEvent(event);
}

std::string TF_main::text(int field) const {
  return control<QLineEdit>(field).text().toStdString();
}

void TF_main::setText(int field, const std::string& text) {
  control<QLineEdit>(field).setText(QString::fromStdString(text));
}

bool TF_main::isDown(int toggle) const { return control<QToolButton>(toggle).isChecked(); }

void TF_main::setDown(int toggle, bool down) {
  // A plain state change: setChecked is not a click.
  control<QToolButton>(toggle).setChecked(down);
}

void TF_main::showLamp(int toggle, int lamp) {
  control<QToolButton>(toggle).setIcon(QIcon(lamps_->image(lamp)));
}

int TF_main::itemIndex(int choice) const { return control<RadioGroup>(choice).itemIndex(); }

void TF_main::setItemIndex(int choice, int index) { control<RadioGroup>(choice).setItemIndex(index); }

void TF_main::enableControl(int row, bool enabled) { controls_.at(row)->setEnabled(enabled); }

void TF_main::setFieldLocked(int field, bool locked) {
  auto& edit = control<QLineEdit>(field);
  QPalette palette = edit.palette();
  palette.setColor(QPalette::Base, locked ? ButtonFace() : QColor(Qt::white));
  edit.setPalette(palette);
}

void TF_main::showErrorBox(std::string_view title, std::string_view text) {
  // Without an owner the box centres itself on the screen.
  QMessageBox box(QMessageBox::Critical, LayoutText(title), LayoutText(text), QMessageBox::Ok);
  box.setDefaultButton(QMessageBox::Ok);
  box.exec();
}

void TF_main::openInformationWindow() { OpenInformationWindow(this); }

void TF_main::closeWindow() { close(); }

void TF_main::reportError(std::exception_ptr error) { HandleApplicationError(error); }

}  // namespace qf
