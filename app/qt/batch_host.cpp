#include "app/qt/batch_host.h"

#include <QApplication>

#include "app/qt/application_errors.h"
#include "codecs/qt/qt_picture_opener.h"
#include "presets/settings_file.h"

namespace qf {

QtBatchHost::QtBatchHost(const PresetTable& presets, ProgressWindowMaker makeProgress,
                         std::unique_ptr<PictureTurns> headStart)
    : ConvertingBatchHost(presets, OpenPictureWithQt, std::move(makeProgress), std::move(headStart)) {}

void QtBatchHost::requestEnd() {
  QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

int RunBatchMode(const std::vector<std::string>& arguments,
                 const std::filesystem::path& settingsFile,
                 const ProgressWindowMaker& makeProgress,
                 std::unique_ptr<PictureTurns> headStart) {
  PresetArray presets;
  bool converted = false;
  RunHandler([&] {
    LoadPresets(presets, settingsFile);
    QtBatchHost host(presets, makeProgress, std::move(headStart));
    RunBatch(host, arguments);
    converted = true;
  });
  if (!converted) return 1;
  return QApplication::exec();
}

}  // namespace qf
