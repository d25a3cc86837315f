#include <QApplication>
#include <QMetaObject>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/linux/application_errors.h"
#include "platform/linux/fonts.h"
#include "ui/main.h"

namespace {

bool HasDisplay() {
  return !qEnvironmentVariableIsEmpty("DISPLAY") ||
         !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
         !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char** argv) {
  // The arguments after the program's own path, taken unchanged; Qt never
  // sees them, so a picture path cannot be read as a Qt option.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const bool batchMode = !arguments.empty();

  if (!HasDisplay()) {
    if (!batchMode) {
      std::fputs("Quadrafit: 画面がないため設定ウィンドウを開けません (DISPLAY が設定されていません)\n",
                 stderr);
      return 2;
    }
    // Over ssh or from cron a batch still converts, with no window to show.
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }

  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  QApplication::setApplicationName(QStringLiteral("Quadrafit"));
  QApplication::setQuitOnLastWindowClosed(!batchMode);
  qf::InstallFontSubstitutes();

  // Nobody could close a box on the offscreen platform: report on stderr.
  const bool canShowBox = QGuiApplication::platformName() != QLatin1String("offscreen");
  qf::SetErrorReporting({.showBox = canShowBox, .writeToStderr = batchMode || !canShowBox});

  // In batch mode the whole run happens inside this creation.
  qf::F_main = new qf::TF_main(arguments);
  if (batchMode && qf::ApplicationErrorReported()) {
    delete qf::F_main;
    return 1;
  }
  if (!batchMode) qf::F_main->show();

  const int status = QApplication::exec();
  delete qf::F_main;
  return status;
}
