#pragma once

#include <QtGlobal>

namespace qf {

// Keeps Qt's readers from printing a warning for every broken file a test
// feeds them on purpose.
class QuietQtMessages {
 public:
  QuietQtMessages() : previous_(qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {})) {}
  ~QuietQtMessages() { qInstallMessageHandler(previous_); }
  QuietQtMessages(const QuietQtMessages&) = delete;
  QuietQtMessages& operator=(const QuietQtMessages&) = delete;

 private:
  QtMessageHandler previous_;
};

}  // namespace qf
