#include "vantrel_app/startup_failure.h"

#include <QMessageBox>
#include <iostream>
#include <map>

namespace vt {

namespace {

// What the user can do, by the kind of failure.
QString remedyFor(ErrorCode code, const QString& folder) {
  static const std::map<ErrorCode, const char*> remedies = {
      {ErrorCode::DataLoss,
       "The database in %1 is damaged. Move the file backend.sqlite3 out of that folder (keep it as a "
       "backup) and start Vantrel again: it then starts with a new, empty database."},
      {ErrorCode::FailedPrecondition,
       "Another Vantrel window or backend process is using %1. Close it and start Vantrel again."},
  };
  const auto it = remedies.find(code);
  return QString(it != remedies.end() ? it->second
                                      : "Check that the folder %1 exists and that you may write to it, then start "
                                        "Vantrel again.")
      .arg(folder);
}

}  // namespace

QString startupFailureText(const QString& backendFolder, const BackendError& error) {
  return "Vantrel cannot open its data folder " + backendFolder + ":\n" + QString::fromStdString(error.message) +
         "\n\n" + remedyFor(error.code, backendFolder);
}

void reportStartupFailure(const QString& backendFolder, const BackendError& error) {
  const QString text = startupFailureText(backendFolder, error);
  std::cerr << text.toStdString() << std::endl;
  QMessageBox box(QMessageBox::Critical, "Vantrel cannot start", text, QMessageBox::Close);
  box.setTextInteractionFlags(Qt::TextSelectableByMouse);
  box.exec();
}

}  // namespace vt
