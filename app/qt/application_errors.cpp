#include "app/qt/application_errors.h"

#include <QMessageBox>
#include <QString>
#include <cstdio>

namespace qf {
namespace {

ErrorReporting reporting;
bool reported = false;

// The message of the innermost error: a nested error stands for the cause.
QString InnermostMessage(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::nested_exception& outer) {
    if (outer.nested_ptr()) return InnermostMessage(outer.nested_ptr());
    if (const auto* plain = dynamic_cast<const std::exception*>(&outer)) {
      return QString::fromUtf8(plain->what());
    }
  } catch (const std::exception& plain) {
    return QString::fromUtf8(plain.what());
  } catch (...) {
  }
  return QStringLiteral("原因不明のエラーが発生しました");
}

// A message that ends in a letter, digit or other sign above "." gets a
// full stop; one that already ends in "." or a blank is left alone.
QString WithFullStop(QString message) {
  if (!message.isEmpty() && message.back().unicode() > u'.') message += u'.';
  return message;
}

}  // namespace

void HandleApplicationError(std::exception_ptr error) {
  reported = true;
  const QString text = WithFullStop(InnermostMessage(error));
  if (reporting.writeToStderr || !reporting.showBox) {
    std::fprintf(stderr, "Quadrafit: %s\n", text.toUtf8().constData());
    std::fflush(stderr);
  }
  if (!reporting.showBox) return;
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Quadrafit"), text, QMessageBox::Ok);
  box.exec();
}

void SetErrorReporting(ErrorReporting newReporting) { reporting = newReporting; }

bool ApplicationErrorReported() { return reported; }

}  // namespace qf
