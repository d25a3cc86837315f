#include "app/qt/application_errors.h"

#include <QMessageBox>
#include <QString>
#include <cstdio>

#include "app/error_text.h"

namespace qf {
namespace {

ErrorReporting reporting;
bool reported = false;

}  // namespace

void HandleApplicationError(std::exception_ptr error) {
  reported = true;
  const QString text = QString::fromStdString(ErrorBoxText(error));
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
