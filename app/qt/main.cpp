#include <QApplication>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/batch_head_start.h"
#include "app/qt/application_errors.h"
#include "app/qt/batch_host.h"
#include "app/qt/fonts.h"
#include "base/messages.h"
#include "codecs/qt/qt_picture_opener.h"
#include "presets/settings_file.h"
#include "system/heap_tuning.h"
#include "ui/qt/main.h"
#include "ui/qt/pictures.h"
#include "ui/qt/wait.h"

namespace {

// The window systems to try in turn, ending in Qt's offscreen platform so
// that a missing or unreachable display never aborts the program. Empty
// when the caller picked a platform.
QByteArray PlatformsToTry() {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return {};
  QByteArray platforms;
  if (!qEnvironmentVariableIsEmpty("DISPLAY")) platforms += "xcb;";
  if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) platforms += "wayland;";
  return platforms + "offscreen";
}

}  // namespace

int main(int argc, char** argv) {
  qf::KeepFreedMemoryForReuse();
  // The arguments after the program's own path, taken unchanged; Qt never
  // sees them, so a picture path cannot be read as a Qt option.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const bool batchMode = !arguments.empty();

  // Over ssh or from cron a batch still converts, with no window to show.
  // Set before any worker runs: the workers' decoders read the environment.
  const QByteArray platforms = PlatformsToTry();
  if (!platforms.isEmpty()) qputenv("QT_QPA_PLATFORM", platforms);

  // The settings live beside the program. Where its own location cannot be
  // found (no /proc in a bare chroot), that is reported once a message can
  // be shown, and nothing else runs.
  std::filesystem::path settingsFile;
  std::exception_ptr noSettingsFile;
  try {
    settingsFile = qf::SettingsFilePath();
  } catch (...) {
    noSettingsFile = std::current_exception();
  }

  // Starting Qt and building the windows takes longer than converting a
  // photo: the other processors convert meanwhile. Only Qt's own image
  // readers wait, for the application object.
  std::unique_ptr<qf::PictureTurns> headStart;
  std::optional<qf::QtReadersHeld> readersHeld;
  if (batchMode && !noSettingsFile) {
    readersHeld.emplace();
    headStart = qf::StartBatchAhead(arguments, settingsFile, qf::OpenPictureWithQt);
  }

  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  readersHeld.reset();
  const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
  if (!batchMode && offscreen && !platforms.isEmpty()) {
    std::fprintf(stderr, "%s\n", std::string(qf::MessageOf(qf::Notice::kNoDisplay)).c_str());
    return 2;
  }
  // The name only: a display name would be added to every window title.
  QApplication::setApplicationName(QStringLiteral("Quadrafit"));
  QApplication::setWindowIcon(qf::ProgramIcon());
  QApplication::setQuitOnLastWindowClosed(!batchMode);
  qf::InstallFontSubstitutes();

  // Nobody could close a box on the offscreen platform: report on stderr.
  qf::SetErrorReporting({.showBox = !offscreen, .writeToStderr = batchMode || offscreen});

  if (noSettingsFile) {
    qf::HandleApplicationError(noSettingsFile);
    return 1;
  }

  if (batchMode) {
    return qf::RunBatchMode(
        arguments, settingsFile, [] { return qf::CreateProgressWindow(nullptr); },
        std::move(headStart));
  }
  qf::TF_main window(settingsFile);
  window.show();
  return QApplication::exec();
}
